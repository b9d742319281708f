#pragma once
// The file-selection screen "DDFM": the user confirms or chooses the data file of a kind
// (".EVT", ".NAM" or ".NOT") by its drive, directory and name, makes a new one as a copy
// of the current one, or deletes one; opening tests that the file can be read and written.

#include <string>
#include <string_view>

#include "files/directory_search.h"
#include "files/last_files.h"

enum class Selection { kRunning, kGo, kEscaped };

struct FileSelectionState {
  std::string extension;  // ".EVT"
  std::string kindLabel;  // "CALENDAR EVENTS"
  std::string mask = "*";
  std::string drive = "C";                               // the drive letter
  std::string directory = std::string(kDirectoryWidth, ' ');  // blank-padded
  std::string name = std::string(kFileNameWidth, ' ');        // blank-padded
  std::string newName = std::string(kFileNameWidth, ' ');     // typed for a new file
  int newNameColumn = 1;
  int option = 1;  // 1 open, 2 drive, 3 directory, 4 file
  int previousOption = 1;
  bool newNameMode = false;
  std::string message;        // shown once at the next drawing
  char directoriesFor = '?';  // the drive the directory list was built for; "?": build again
  DirectoryList directoryList;
  Selection result = Selection::kRunning;
};
extern FileSelectionState fileSelection;

// Runs the screen for one kind; on kGo currentFile names the chosen file and the group
// holds its drive, directory and name.
[[nodiscard]] Selection SelectFile(LastFileGroup& group, std::string_view extension,
                                   std::string_view kindLabel);
// currentFile from the screen's fields.
void BuildSelectedFile();
// "    ** One moment please **     " on the message line while a file operation works.
void ShowOneMoment();
