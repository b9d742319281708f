#include "platform/dos_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/platform.h"

namespace platform {

namespace {


// A drive letter that names no drive reads as a drive that is not ready, as an empty
// diskette drive would.
int Resolve(std::string_view dosPath, std::string& host) {
  const int result = HostPathOf(dosPath, host);
  return result == kDosInvalidDrive ? kDosDriveNotReady : result;
}

bool IsPseudoFileSystem(const std::string& host) {
  return host == "/proc" || host == "/sys" || host == "/dev" || host == "/run";
}

// A host name that a DOS path can carry: no separator, colon or control character.
bool UsableInDosPath(std::string_view name) {
  for (unsigned char c : name)
    if (c < 32 || c == '\\' || c == ':' || c == 127) return false;
  return !name.empty() && name.back() != ' ';
}

bool MatchesPart(std::string_view name, std::string_view pattern) {
  size_t i = 0;
  for (char p : pattern) {
    if (p == '*') return true;
    if (p == '?') {
      if (i < name.size()) ++i;
      continue;
    }
    if (i >= name.size() || UpperCp437(name[i]) != UpperCp437(p)) return false;
    ++i;
  }
  return i == name.size();
}

// Read-only when the write permission of the class this user falls in is missing (the
// open test asks the system itself; a listing only shows the attribute).
bool WriteProtected(const struct stat& st) {
  static const uid_t user = geteuid();
  static const gid_t group = getegid();
  if ((st.st_mode & 0222) == 0) return true;
  if (user == 0) return false;
  if (st.st_uid == user) return (st.st_mode & S_IWUSR) == 0;
  if (st.st_gid == group) return (st.st_mode & S_IWGRP) == 0;
  return (st.st_mode & S_IWOTH) == 0;
}

uint8_t AttributesOf(const char* name, const struct stat& st) {
  uint8_t attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= kAttrDirectory;
  else attributes |= kAttrArchive;
  if (name[0] == '.') attributes |= kAttrHidden;
  if (WriteProtected(st)) attributes |= kAttrReadOnly;
  return attributes;
}

uint32_t PackedTimeOf(time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  if (tm.tm_year < 80) return PackDateTime({1980, 1, 1, 0, 0, 0});
  if (tm.tm_year > 207) return PackDateTime({2107, 12, 31, 23, 59, 58});
  return PackDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                       tm.tm_sec});
}

// The entry's file type and, with details, its status; false when it cannot be read.
// Without details a folder or a plain file is told by the listing alone.
bool StatusOf(int folder, const dirent& item, bool details, struct stat& st) {
  if (!details && (item.d_type == DT_DIR || item.d_type == DT_REG)) {
    st = {};
    st.st_mode = item.d_type == DT_DIR ? S_IFDIR | 0755 : S_IFREG | 0644;
    return true;
  }
  if (fstatat(folder, item.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // a link to a file stands for the file; a link to a folder is never followed
  if (S_ISLNK(st.st_mode))
    return fstatat(folder, item.d_name, &st, 0) == 0 && !S_ISDIR(st.st_mode);
  return true;
}

// The entry as a search lists it, under its DOS name, or false when a search never shows it.
bool DescribeEntry(int folder, const std::string& hostFolder, const dirent& item,
                   const std::string& name, bool details, DosDirEntry& entry) {
  struct stat st;
  if (!StatusOf(folder, item, details, st)) return false;
  if (S_ISDIR(st.st_mode)) {
    if (!UsableInDosPath(name)) return false;
    if (IsPseudoFileSystem((hostFolder == "/" ? "" : hostFolder) + "/" + item.d_name)) return false;
  } else if (!(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode)) || !FitsDosName(name)) {
    return false;
  }
  entry.name = name;
  entry.attributes = AttributesOf(name.c_str(), st);
  if (details) {
    entry.time = PackedTimeOf(st.st_mtime);
    entry.size = S_ISREG(st.st_mode) ? st.st_size : 0;
  }
  return true;
}

// Sorted as DOS names compare: case ignored, then as spelt.
void SortByName(std::vector<DosDirEntry>& entries) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string key = entries[i].name;
    for (char& c : key) c = UpperCp437(c);
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : entries[a.second].name < entries[b.second].name;
  });
  std::vector<DosDirEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
}

bool Wanted(const DosDirEntry& entry, uint8_t attributes) {
  const uint8_t special = kAttrHidden | kAttrSystem | kAttrDirectory;
  return (entry.attributes & special & ~attributes) == 0;
}

}  // namespace

uint32_t PackDateTime(const PackedDateTime& when) {
  const uint32_t date = static_cast<uint32_t>(((when.year - 1980) << 9) | (when.month << 5) | when.day);
  const uint32_t time =
      static_cast<uint32_t>((when.hour << 11) | (when.minute << 5) | (when.second / 2));
  return (date << 16) | time;
}

PackedDateTime UnpackDateTime(uint32_t packed) {
  const uint32_t date = packed >> 16, time = packed & 0xFFFF;
  return PackedDateTime{static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 15),
                        static_cast<int>(date & 31),          static_cast<int>(time >> 11),
                        static_cast<int>((time >> 5) & 63),   static_cast<int>((time & 31) * 2)};
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  const size_t nameDot = name.find('.'), patternDot = pattern.find('.');
  const std::string_view namePart = name.substr(0, nameDot);
  const std::string_view nameExtension =
      nameDot == std::string_view::npos ? std::string_view() : name.substr(nameDot + 1);
  const std::string_view patternPart = pattern.substr(0, patternDot);
  const std::string_view patternExtension =
      patternDot == std::string_view::npos ? std::string_view() : pattern.substr(patternDot + 1);
  return MatchesPart(namePart, patternPart) && MatchesPart(nameExtension, patternExtension);
}

bool FitsDosName(std::string_view name) {
  static constexpr std::string_view kRefused = " \"*+,/:;<=>?[\\]|";
  const size_t dot = name.find('.');
  const size_t nameLength = std::min(dot, name.size());
  if (nameLength < 1 || nameLength > 8) return false;
  if (dot != std::string_view::npos) {
    const size_t extensionLength = name.size() - dot - 1;
    if (extensionLength < 1 || extensionLength > 3) return false;
    if (name.find('.', dot + 1) != std::string_view::npos) return false;
  }
  for (unsigned char c : name)
    if (c < 32 || c == 127 || kRefused.find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

int FindFirst(std::string_view dosPattern, uint8_t attributes, DosSearch& search,
              FindDetail detail) {
  search = DosSearch{};
  const size_t split = dosPattern.find_last_of("\\:");
  const std::string_view folderPart =
      split == std::string_view::npos ? std::string_view() : dosPattern.substr(0, split + 1);
  const std::string_view pattern =
      split == std::string_view::npos ? dosPattern : dosPattern.substr(split + 1);
  std::string host;
  if (int r = Resolve(folderPart, host); r != kDosOk) return r;
  const int folder = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno == ENOENT || errno == ENOTDIR ? kDosPathNotFound
                                                             : DosResultOfErrno(errno);
  DIR* dir = fdopendir(folder);
  if (dir == nullptr) {
    close(folder);
    return kDosPathNotFound;
  }
  while (dirent* item = readdir(dir)) {
    const std::string name = DosNameOf(item->d_name);
    if (name == "." || name == ".." || !MatchesDosPattern(name, pattern)) continue;
    DosDirEntry entry;
    if (DescribeEntry(folder, host, *item, name, detail == FindDetail::kFull, entry) &&
        Wanted(entry, attributes))
      search.entries.push_back(std::move(entry));
  }
  closedir(dir);
  SortByName(search.entries);
  if (search.entries.empty()) return kDosFileNotFound;
  return FindNext(search);
}

int FindNext(DosSearch& search) {
  if (search.next >= search.entries.size()) return kDosNoMoreFiles;
  search.found = search.entries[search.next++];
  return kDosOk;
}

int DeleteDosFile(std::string_view dosPath) {
  std::string host;
  if (int r = Resolve(dosPath, host); r != kDosOk) return r;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return DosResultOfErrno(errno);
  // a file marked read-only is kept, as DOS refuses to delete it
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && WriteProtected(st))) return kDosAccessDenied;
  if (unlink(host.c_str()) != 0) return DosResultOfErrno(errno);
  return kDosOk;
}

int TestOpenForReading(std::string_view dosPath, DeviceInfo* device) {
  std::string host;
  if (int r = Resolve(dosPath, host); r != kDosOk) return r;
  // no wait on a pipe, and a folder is not a file to open
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // a socket cannot be opened, yet the name is taken
  if (fd < 0) return errno == ENXIO ? kDosAccessDenied : DosResultOfErrno(errno);
  struct stat st;
  const bool answered = fstat(fd, &st) == 0;
  close(fd);
  if (answered && S_ISDIR(st.st_mode)) return kDosAccessDenied;
  if (device != nullptr) *device = DeviceInfo{answered, answered && S_ISCHR(st.st_mode)};
  return kDosOk;
}

std::vector<char> ExistingDrives() {
  std::vector<char> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (!Sys().DriveRoot(letter).empty()) drives.push_back(letter);
  return drives;
}

int DiskFreeAndTotal(char drive, int64_t& freeBytes, int64_t& totalBytes) {
  drive = UpperAscii(drive);
  const std::string root = Sys().DriveRoot(drive);
  if (root.empty()) return kDosDriveNotReady;
  std::string folder = root;
  if (CurrentDrive() == drive && HostPathOf(".", folder) != kDosOk) folder = root;
  return Disk().Space(folder, freeBytes, totalBytes);
}

}  // namespace platform
