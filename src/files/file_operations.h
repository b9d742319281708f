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

// A key for the typed new name of a file (8 characters at the column given): upper-cased, a
// full stop refused with a beep, every other key edited once per unit of its repeat count.
void EditNewNameKey(std::string& name, int& column);
// The typed new name without its blanks, padded to 8.
std::string CompactNewName(const std::string& typedName);
// Whether a new file may be made under the compacted name beside the current file, with its
// extension: kNewFileCreated, or the message that refuses the name (one no file can have, or
// one a file or a device already holds).
[[nodiscard]] int CheckNewFileName(const std::string& newName);

// Copies a text file line by line (each line cut to 255 characters) to a target that must
// not exist yet; the answer is the number of the file message for the outcome. Nothing is
// written unless the whole copy succeeds.
[[nodiscard]] int CopyDataFile(const std::string& source, const std::string& target);
