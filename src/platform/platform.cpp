#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos_files.h"
#include "platform/platform.h"

namespace platform {

namespace {
Backend* installed = nullptr;
}

Backend& Sys() {
  if (installed == nullptr) std::abort();  // main() and the harness install one first
  return *installed;
}

void InstallBackend(Backend* backend) { installed = backend; }

DiskAccess& Disk() {
  static DiskAccess host;
  if (installed == nullptr) return host;
  return *installed;
}

void ExitProgram(int code) {
  Sys().Exit(code);
  std::abort();  // no backend returns from Exit
}

int DiskAccess::Write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return DosResultOfErrno(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return kDosOk;
}

int DiskAccess::Flush(int fd) { return fsync(fd) == 0 ? kDosOk : DosResultOfErrno(errno); }

int DiskAccess::OpenForWriting(const std::string& hostPath, int flags, unsigned mode, int& fd) {
  fd = open(hostPath.c_str(), flags, static_cast<mode_t>(mode));
  return fd < 0 ? DosResultOfErrno(errno) : kDosOk;
}

// Asked, not tried: a probe file would touch the folder at every start and could be left behind.
bool DiskAccess::FolderTakesNewFiles(const std::string& hostFolder) {
  struct stat folder;
  return stat(hostFolder.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
         access(hostFolder.c_str(), W_OK | X_OK) == 0;
}

int DiskAccess::Space(const std::string& hostFolder, int64_t& freeBytes, int64_t& totalBytes) {
  struct statvfs fs;
  if (statvfs(hostFolder.c_str(), &fs) != 0) return DosResultOfErrno(errno);
  freeBytes = static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
  totalBytes = static_cast<int64_t>(fs.f_blocks) * static_cast<int64_t>(fs.f_frsize);
  return kDosOk;
}

}  // namespace platform
