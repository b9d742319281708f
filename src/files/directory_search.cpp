#include "files/directory_search.h"

#include "files/directory_walk.h"
#include "toolkit/screen.h"

DirectoryList SearchDirectories(std::string_view drive, std::string_view mask,
                                std::string_view extension) {
  const std::string pattern = std::string(mask) + std::string(extension);
  WriteText("Searching directories for \" " + pattern + " \" files.");
  DirectoryList list;
  WalkState walk;
  MatchingFile file;
  // the walk ends with the thirtieth directory: the rest could not be listed
  while (list.directories.size() < kMaxDirectories &&
         NextMatchingFile(drive, pattern, walk, file)) {
    if (list.directories.empty() || list.directories.back() != file.directory)
      list.directories.push_back(file.directory);
  }
  list.driveReady = walk.driveReady;
  return list;
}
