#pragma once
// The directories of a drive that hold files of a kind, in the order the walk meets them.

#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxDirectories = 30;

struct DirectoryList {
  std::vector<std::string> directories;  // at most 30, each from the root: "\", "\CAL\"
  bool driveReady = true;
};

// Writes its progress line at the cursor, then walks the drive ("X:", or empty for the
// current one). A directory is listed again for every run of matching files in it.
DirectoryList SearchDirectories(std::string_view drive, std::string_view mask,
                                std::string_view extension);
