#include "files/directory_walk.h"

#include "platform/dos_files.h"
#include "toolkit/widgets.h"

namespace {

void StartWalk(std::string_view drive, std::string_view pattern, WalkState& walk) {
  walk.phase = WalkState::kRunning;
  walk.depth = 1;
  walk.findFirst = true;
  walk.directory.assign(1, '\\');
  walk.drive = std::string(drive);
  const std::string upper = platform::UpperDosName(pattern);
  const size_t dot = upper.find('.');
  walk.namePart = upper.substr(0, dot);
  walk.extensionPart = dot == std::string::npos ? "" : upper.substr(dot);
}

// Back to the level above: the last component leaves the path.
void LeaveDirectory(WalkState& walk) {
  if (walk.depth == 1) {
    walk.phase = WalkState::kDone;
    return;
  }
  --walk.depth;
  walk.directory.pop_back();
  walk.directory.erase(walk.directory.rfind('\\') + 1);
}

// A folder deeper than the walk can hold is passed over.
void EnterDirectory(WalkState& walk, const std::string& name) {
  if (walk.depth == kWalkDepth ||
      walk.directory.size() + name.size() + 1 > static_cast<size_t>(kDirectoryWidth))
    return;
  walk.directory += name + "\\";
  ++walk.depth;
  walk.findFirst = true;
}

bool Matches(const WalkState& walk, const std::string& entryName, MatchingFile& file) {
  const std::string upper = platform::UpperDosName(entryName);
  const size_t dot = upper.rfind('.');
  const std::string name = upper.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : upper.substr(dot);
  if (walk.namePart != "*" && name != walk.namePart) return false;
  if (walk.extensionPart != ".*" && extension != walk.extensionPart) return false;
  file.directory = walk.directory;
  file.name = entryName.substr(0, dot);
  file.extension = dot == std::string::npos ? "" : entryName.substr(dot);
  return true;
}

}  // namespace

bool NextMatchingFile(std::string_view drive, std::string_view pattern, WalkState& walk,
                      MatchingFile& file) {
  if (walk.phase == WalkState::kInitialise) StartWalk(drive, pattern, walk);
  walk.driveReady = true;
  while (walk.phase == WalkState::kRunning) {
    platform::DosSearch& position = walk.positions[walk.depth - 1];
    const int result = walk.findFirst
                           ? platform::FindFirst(walk.drive + walk.directory + "*.*",
                                                 platform::kAttrAnyFile, position,
                                                 platform::FindDetail::kNamesOnly)
                           : platform::FindNext(position);
    walk.findFirst = false;
    if (result == platform::kDosDriveNotReady) {
      // a drive that stops answering ends the walk at once
      walk.driveReady = false;
      walk.phase = WalkState::kDone;
    } else if (result != platform::kDosOk) {
      LeaveDirectory(walk);
    } else if (position.found.attributes & platform::kAttrDirectory) {
      if (position.found.name[0] != '.') EnterDirectory(walk, position.found.name);
    } else if (Matches(walk, position.found.name, file)) {
      return true;
    }
  }
  return false;
}
