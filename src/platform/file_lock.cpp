#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace platform {

namespace {

// A save that puts a new file under the name between the open and the lock sends the
// lock after it; more than a few in a row is a writer that holds the name in turn.
constexpr int kTakeAttempts = 3;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) Adopt(other.fd_);
  other.fd_ = -1;
  return *this;
}

FileLock::~FileLock() { Release(); }

int FileLock::LockWhole(int fd) {
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however it grows
  if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return kDosOk;
  switch (errno) {
    case EAGAIN: case EACCES: return kDosSharingViolation;
    case ENOLCK: case EINVAL: case EOPNOTSUPP: case ENOSYS: return kNoLocks;
    default: return DosResultOfErrno(errno);
  }
}

int FileLock::Take(const std::string& hostPath) {
  Release();
  for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
    // without waiting: a pipe with no reader would hold the open for ever
    const int fd = open(hostPath.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO || errno == ENODEV ? kDosAccessDenied : DosResultOfErrno(errno);
    struct stat locked, named;
    int result = fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) ? LockWhole(fd) : kDosAccessDenied;
    if (result == kDosOk && stat(hostPath.c_str(), &named) == 0 && SameFile(locked, named)) {
      fd_ = fd;
      return kDosOk;
    }
    close(fd);
    if (result == kNoLocks) return kDosOk;
    if (result != kDosOk) return result;
  }
  return kDosSharingViolation;
}

void FileLock::Release() { Adopt(-1); }

void FileLock::Adopt(int fd) {
  if (fd_ >= 0 && fd_ != fd) close(fd_);  // the last descriptor of the open: its lock goes too
  fd_ = fd;
}

}  // namespace platform
