#include "harness/special_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace harness {

namespace {

constexpr size_t kLargeFile = 20 << 20;
// a user event, as the events file writes it
const std::string kEventLine = "1 1994  9  6 2099 12 31  0  1  0  1 " +
                               std::string("Repeated event").append(16, ' ') + " 13  5  0\r\n";

void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) std::abort();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  close(fd);  // the socket's name stays in the folder
}

void MakeLargeFile(const std::string& path, const std::string& unit) {
  std::string block;
  while (block.size() < (1 << 20)) block += unit;
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written < kLargeFile; written += block.size()) out << block;
}

}  // namespace

const std::vector<SpecialFile>& SpecialFiles() {
  static const std::vector<SpecialFile> files = {
      {"a FIFO", SpecialFile::kFifo},
      {"a link to /dev/zero", SpecialFile::kZeroLink},
      {"a folder", SpecialFile::kFolder},
      {"a socket", SpecialFile::kSocket},
      {"20 MB of event lines", SpecialFile::kManyLines},
      {"20 MB in one line", SpecialFile::kOneLongLine},
  };
  return files;
}

void MakeSpecialFile(const SpecialFile& file, const std::string& hostPath) {
  switch (file.kind) {
    case SpecialFile::kFifo: mkfifo(hostPath.c_str(), 0644); break;
    case SpecialFile::kZeroLink: std::filesystem::create_symlink("/dev/zero", hostPath); break;
    case SpecialFile::kFolder: std::filesystem::create_directory(hostPath); break;
    case SpecialFile::kSocket: MakeSocket(hostPath); break;
    case SpecialFile::kManyLines: MakeLargeFile(hostPath, kEventLine); break;
    case SpecialFile::kOneLongLine: MakeLargeFile(hostPath, "x"); break;
  }
}

}  // namespace harness
