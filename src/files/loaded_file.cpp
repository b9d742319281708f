#include "files/loaded_file.h"

#include "platform/program_state.h"

LoadedFileState loadedFile;
VESPRA_STATE(loadedFile);

namespace {

platform::FileStamp StampNow(std::string_view fullPath) {
  platform::FileStamp stamp;
  std::string host;
  if (platform::HostPathOf(fullPath, host) != platform::kDosOk ||
      platform::StampHostFile(host, stamp) != platform::kDosOk)
    return {};
  return stamp;
}

}  // namespace

int HoldDataFile(std::string_view fullPath) {
  ReleaseDataFile();
  std::string host;
  if (int r = platform::HostPathOf(fullPath, host); r != platform::kDosOk) return r;
  const int result = loadedFile.lock.Take(host);
  if (result == platform::kDosOk) loadedFile.fullPath = fullPath;
  return result;
}

int ReadDataFile(std::string_view fullPath, std::vector<std::string>& lines, platform::TextKind kind) {
  if (loadedFile.fullPath != fullPath) {
    // a file that cannot be held is read all the same: the read reports what is wrong with it
    if (int r = HoldDataFile(fullPath); r == platform::kDosSharingViolation) return r;
    loadedFile.fullPath = fullPath;
  }
  return platform::ReadTextLines(fullPath, lines, kind, &loadedFile.stamp);
}

bool ChangedSinceLoaded() {
  const platform::FileStamp now = StampNow(loadedFile.fullPath);
  return loadedFile.stamp.size >= 0 && now.size >= 0 && now != loadedFile.stamp;
}

void TakeSavedFile(std::string_view fullPath) {
  loadedFile.fullPath = fullPath;
  loadedFile.stamp = StampNow(fullPath);
}

void ReleaseDataFile() { loadedFile = LoadedFileState{}; }
