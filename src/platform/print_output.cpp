#include "platform/print_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_files.h"
#include "platform/simulated_faults.h"

namespace platform {

namespace {

// The folder a new print file would be made in is one the simulated faults refuse.
bool InRefusedFolder(const std::string& host) {
  const std::string& refused = simulatedFaults.refusedFolder;
  if (refused.empty()) return false;
  const size_t slash = host.rfind('/');
  const std::string folder = slash == 0 ? "/" : host.substr(0, slash);
  struct stat a, b;
  return stat(folder.c_str(), &a) == 0 && stat(refused.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

PrintOutput::PrintOutput(PrintOutput&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

PrintOutput& PrintOutput::operator=(PrintOutput&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PrintOutput::~PrintOutput() {
  if (fd_ >= 0) close(fd_);
}

int PrintOutput::CreateFile(std::string_view dosPath) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  std::string host;
  if (int r = HostPathOf(dosPath, host); r != kDosOk) return r;
  struct stat st;
  const bool exists = lstat(host.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return kDosAccessDenied;  // a folder, a link, a device
  if (!exists && InRefusedFolder(host)) return kDosAccessDenied;
  // no waiting on anything planted between the test and the open, and no link followed
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                      0644);
  if (fd < 0) return DosResultOfErrno(errno);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
    const int r = S_ISREG(st.st_mode) ? DosResultOfErrno(errno) : kDosAccessDenied;
    close(fd);
    return r;
  }
  fd_ = fd;
  return kDosOk;
}

int PrintOutput::OpenDevice(const std::string& hostDevice) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (hostDevice.empty()) return kDosDriveNotReady;
  const int fd = open(hostDevice.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return DosResultOfErrno(errno);
  fd_ = fd;
  return kDosOk;
}

int PrintOutput::Write(std::string_view bytes) {
  if (fd_ < 0) return kDosInvalidHandle;
  int64_t& budget = simulatedFaults.writeBudget;
  bool fails = false;
  if (budget >= 0 && static_cast<int64_t>(bytes.size()) > budget) {
    bytes = bytes.substr(0, static_cast<size_t>(budget));
    fails = true;
  }
  if (budget >= 0) budget -= static_cast<int64_t>(bytes.size());
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return DosResultOfErrno(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return fails ? simulatedFaults.writeResult : kDosOk;
}

int PrintOutput::Close() {
  if (fd_ < 0) return kDosInvalidHandle;
  const int r = close(fd_) == 0 ? kDosOk : DosResultOfErrno(errno);
  fd_ = -1;
  return r;
}

}  // namespace platform
