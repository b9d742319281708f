#pragma once
// The main menu's names ("N") and notes ("Q") features: the table's memory, the file chosen
// on the file-selection screen, loaded, and its list until the user leaves it.

void OpenNames();
void OpenNotes();
