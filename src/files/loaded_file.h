#pragma once
// The data file the program has loaded. It is held with an advisory lock from the open on the
// file-selection screen until its feature ends, so that the tools that write events files, and
// a second program, leave it alone meanwhile; and its stamp, taken by the read that loaded it,
// tells the save whether anything wrote the file behind the program's back.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_lock.h"

struct LoadedFileState {
  std::string fullPath;  // the DOS path held and loaded
  platform::FileLock lock;
  platform::FileStamp stamp;  // of the bytes loaded, or of the bytes the last save wrote
};
extern LoadedFileState loadedFile;

// Holds the file, letting go of the one held before: 0, kDosSharingViolation when another
// program holds it, else the DOS result of the attempt.
[[nodiscard]] int HoldDataFile(std::string_view fullPath);
// Reads the file as ReadTextLines does, holding it first when it is not held yet, and keeps the
// stamp of that same read.
[[nodiscard]] int ReadDataFile(std::string_view fullPath, std::vector<std::string>& lines,
                               platform::TextKind kind);
// The file loaded now holds other bytes. A file that is gone or cannot be read is no change:
// a save loses nothing there, and the save's own open reports what stands in its way.
bool ChangedSinceLoaded();
// After a save to the path: the file the save wrote is the one held and its stamp the new one.
void TakeSavedFile(std::string_view fullPath);
void ReleaseDataFile();
