#pragma once
// The operations of the file-selection screen besides opening: a new data file as a copy
// of the current one under the typed name, and deleting the current file. Each answers what
// the screen shows on its message line and how its fields change; the screen applies it.

#include <string>

enum class FileOutcome {
  kUnchanged,   // refused, failed or abandoned: only the message
  kSourceGone,  // the copy found no source, so the new name is done with
  kCopied,      // the name field takes the new file, for the next Enter to open
  kDeleted,     // the name field takes the mark of the deleted file
};

struct FileOperationResult {
  FileOutcome outcome = FileOutcome::kUnchanged;
  std::string message;  // for the message line
  std::string name;     // the name field's new text after a copy or a delete
};

// F9's Enter: the copy to the typed new name (blanks inside it are dropped).
[[nodiscard]] FileOperationResult CreateFileCopy(const std::string& typedName);
// Del: deletes the current file after the confirmation.
[[nodiscard]] FileOperationResult DeleteCurrentFile();

// Copies a text file line by line (each line cut to 255 characters) to a target that must
// not exist yet; the answer is the number of the file message for the outcome. Nothing is
// written unless the whole copy succeeds.
[[nodiscard]] int CopyDataFile(const std::string& source, const std::string& target);
