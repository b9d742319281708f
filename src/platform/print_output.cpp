#include "platform/print_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos_files.h"
#include "platform/platform.h"

namespace platform {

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
  // no waiting on anything planted between the test and the open, and no link followed
  constexpr int kFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd;
  if (int r = Disk().OpenForWriting(host, kFlags, 0644, fd); r != kDosOk) return r;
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
  return Disk().Write(fd_, bytes);
}

int PrintOutput::Close() {
  if (fd_ < 0) return kDosInvalidHandle;
  const int r = close(fd_) == 0 ? kDosOk : DosResultOfErrno(errno);
  fd_ = -1;
  return r;
}

}  // namespace platform
