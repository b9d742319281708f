#pragma once
// The walk over a drive's directory tree that finds, one call at a time, the next file whose
// name matches a pattern. The walk is depth-first and enters a folder as soon as it meets
// it; it has room for 30 levels and 67 characters of path, and passes over what is deeper.

#include <string>
#include <string_view>

#include "files/last_files.h"
#include "platform/dos_directory.h"

constexpr int kWalkDepth = 30;  // the path's width is the directory field's, kDirectoryWidth

struct WalkState {
  enum Phase { kInitialise, kRunning, kDone };
  Phase phase = kInitialise;
  std::string drive;          // "X:", or empty for the current drive
  std::string namePart;       // the pattern upper-cased, before its first full stop
  std::string extensionPart;  // from the full stop on; empty when there is none
  std::string directory;      // "\" then each level's name and "\"
  int depth = 1;
  platform::DosSearch positions[kWalkDepth];
  bool findFirst = true;  // the next search at this depth
  bool driveReady = true;
};

struct MatchingFile {
  std::string directory;  // without the drive: "\" or "\CAL\"
  std::string name;       // without the extension
  std::string extension;  // with its full stop, or empty
};

// Finds the next matching file; false when the walk is done.
bool NextMatchingFile(std::string_view drive, std::string_view pattern, WalkState& walk,
                      MatchingFile& file);
