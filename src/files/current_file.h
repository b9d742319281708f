#pragma once
// The data file the user chose on the file-selection screen: its drive, directory, name and
// extension, the full path made of them, and the short form shown in titles.

#include <string>
#include <string_view>

struct CurrentFileRecord {
  std::string drive;      // "C:"
  std::string directory;  // from the root, ending in a backslash: "\CAL\"
  std::string name;       // without trailing blanks
  std::string extension;  // ".EVT"
  std::string fullPath;   // "C:\CAL\HOME.EVT"
};
extern CurrentFileRecord currentFile;

// Sets currentFile from a drive letter, a blank-padded directory and name, and an extension.
void BuildCurrentFile(std::string_view drive, std::string_view directory, std::string_view name,
                      std::string_view extension);
// The full path when it has at most 35 characters, else drive + "<dir>" + name + extension.
std::string ShownFileName();
// The same display form of any full file name.
std::string ShownFileNameOf(std::string_view fullName);
