#pragma once
// The operations of the file-selection screen besides opening: a new data file as a copy
// of the current one under the typed name, and deleting the current file. Each reports on
// the screen's message line.

#include <string>

// F9's Enter: the copy to the typed new name.
void CreateFileCopy();
// Del: deletes the current file after the confirmation.
void DeleteCurrentFile();

// Copies a text file line by line (each line cut to 255 characters) to a target that must
// not exist yet; the answer is the number of the file message for the outcome. Nothing is
// written unless the whole copy succeeds.
[[nodiscard]] int CopyDataFile(const std::string& source, const std::string& target);
