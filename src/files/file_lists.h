#pragma once
// The two list screens of the file-selection screen: the directories of the drive that hold
// files of the kind ("DIRL"), and the files of the kind in the directory ("DIRC"). Each
// puts the entry chosen with Enter or F10 into its field; Esc leaves the field as it was.

void ChooseDirectory();
void ChooseFile();
