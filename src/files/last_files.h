#pragma once
// The last-used data file of each kind: where the file selection starts and what it keeps of
// the file chosen. The shell fills them from CTRL.CAL at start-up and writes them back.

#include <array>
#include <string>

constexpr int kDirectoryWidth = 67;
constexpr int kFileNameWidth = 8;

// One kind of data file: drive letter, directory (blank-padded to 67, ending in a
// backslash when the program set it) and name (blank-padded to 8, no extension).
struct LastFileGroup {
  std::string drive;
  std::string directory;
  std::string name;
};

enum LastFilesKind { kEventsGroup = 0, kNamesGroup = 1, kNotesGroup = 2 };

struct LastFilesState {
  std::array<LastFileGroup, 3> groups;  // LastFiles: events, names, notes
};
extern LastFilesState lastFiles;
