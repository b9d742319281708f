#pragma once
// The common save dialog of the data files: the "LOG OF UPDATES" screen with its Save,
// Abandon and Cancel question. Its answer is left in messages.choice: 1 Save, 2 Abandon,
// 3 Cancel. On Save the current file is open for writing through the data-file channel,
// and the caller writes its records with WriteSavedLine and ends with CloseSavedFile.
//
// The records go to a new file beside the old one, which takes the old one's place only when
// the close found every line written and flushed: a save that fails leaves the old file as
// it was, and says so before the program ends. A save finds out first whether the file
// changed on disk since it was loaded: then it does not write over it, but offers to save
// under a new name beside it (typed as the file selection's new name is) or to cancel.

#include <string_view>

#include "platform/dos_files.h"

extern platform::TextFileWriter dataFileChannel;

void SaveDialog();
// Announces the save and opens the current file for writing, until that succeeds; when the
// user gives up on the retry screen, the program ends as after a failed save, the file as it was.
void OpenForSaving();

// Each ends the program with its message when the write or the close fails.
void WriteSavedLine(std::string_view line);
void CloseSavedFile();
// Ends the program as a failed write does, before a line is written: the reason on a line of
// its own, the file as it was.
[[noreturn]] void RefuseSavedFile(std::string_view reason);
