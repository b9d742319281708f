#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/file_lock.h"
#include "platform/platform.h"

namespace platform {

namespace {


std::string HostCurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

// The drive whose folder holds the host path, with the rest of the path after it.
bool DriveOfHostPath(const std::string& host, char& drive, std::string& rest) {
  int bestLength = -1;
  for (char letter : {'C', 'D'}) {
    std::string root = Sys().DriveRoot(letter);
    if (root.empty()) continue;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const bool inside =
        host == root || (host.compare(0, root.size(), root) == 0 &&
                         (root == "/" || (host.size() > root.size() && host[root.size()] == '/')));
    if (inside && static_cast<int>(root.size()) > bestLength) {
      bestLength = static_cast<int>(root.size());
      drive = letter;
      rest = host.substr(root == "/" ? 0 : root.size());
    }
  }
  if (bestLength < 0) return false;
  if (rest.empty()) rest = "/";
  return true;
}

// The host entry of a folder that a DOS name stands for: its own spelling in UTF-8 first,
// else the entry whose CP437 form is the name in any case.
bool FindEntry(const std::string& folder, const std::string& name, std::string& found) {
  struct stat st;
  const std::string spelt = Utf8OfCp437(name);
  if (lstat((folder + "/" + spelt).c_str(), &st) == 0) {
    found = spelt;
    return true;
  }
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool ok = false;
  while (dirent* entry = readdir(dir)) {
    if (SameDosName(DosNameOf(entry->d_name), name)) {
      found = entry->d_name;
      ok = true;
      break;
    }
  }
  closedir(dir);
  return ok;
}

// The new file of the save in progress, known before it is created so that a signal
// handler can remove it without allocating. The process's own, not program state.
struct UnfinishedSave {
  char path[PATH_MAX] = {};
  volatile sig_atomic_t pending = 0;
};
UnfinishedSave unfinishedSave;

void BeginUnfinishedSave(const std::string& temporary) {
  unfinishedSave.pending = 0;
  if (temporary.size() >= sizeof unfinishedSave.path) return;
  memcpy(unfinishedSave.path, temporary.c_str(), temporary.size() + 1);
  unfinishedSave.pending = 1;
}

// Flushes the folder that holds a host path, so that a rename in it is on the disk.
void FlushFolderOf(const std::string& host) {
  const size_t slash = host.rfind('/');
  FlushHostFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash));
}

// Opens a host file for reading without waiting (a pipe with no writer would hold the open
// for ever) and keeps it only when it is a regular file.
int OpenRegularFile(const std::string& host, int& fd) {
  fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // a socket, or a device without its driver, cannot be opened at all: it is no file either
  if (fd < 0) return errno == ENXIO || errno == ENODEV ? kDosAccessDenied : DosResultOfErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    fd = -1;
    return kDosAccessDenied;
  }
  return kDosOk;
}

// FNV-1a over 64 bits: a digest to tell one file's bytes from another's, not a seal
// against someone who crafts a collision.
constexpr uint64_t kDigestStart = 14695981039346656037ull;
constexpr uint64_t kDigestPrime = 1099511628211ull;

void StampBytes(FileStamp& stamp, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i)
    stamp.digest = (stamp.digest ^ static_cast<unsigned char>(bytes[i])) * kDigestPrime;
  stamp.size += static_cast<int64_t>(length);
}

// The file's bytes up to `bound` bytes (13 when there was more), for a text file only up to a
// Ctrl+Z. With a stamp the read goes on to the end and stamps every byte.
int ReadBytes(int fd, int64_t bound, bool endAtCtrlZ, std::string& data, FileStamp* stamp = nullptr) {
  if (stamp != nullptr) *stamp = FileStamp{0, kDigestStart};
  int result = kDosOk;
  bool ended = false;  // the text ended at a Ctrl+Z or the bound: what follows is only stamped
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // the file opened, so whatever goes wrong now is a fault in reading it
      return kDosReadFault;
    }
    if (n == 0) return result;
    if (stamp != nullptr) StampBytes(*stamp, buffer, static_cast<size_t>(n));
    if (ended) continue;
    const char* end = endAtCtrlZ ? static_cast<const char*>(memchr(buffer, 0x1A, static_cast<size_t>(n))) : nullptr;
    const size_t length = end != nullptr ? static_cast<size_t>(end - buffer) : static_cast<size_t>(n);
    const size_t room = static_cast<size_t>(bound) - data.size();
    data.append(buffer, std::min(length, room));
    if (length > room) result = kDosInvalidData;
    ended = length > room || end != nullptr;
    if (ended && stamp == nullptr) return result;
  }
}

bool IsDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnlyHost(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || access(host.c_str(), W_OK) != 0;
}

// Gives the new file the owner and group of the file it replaces where they are not the
// saver's (root saving a user's file, a file of a shared group); the system refuses that to a
// user who may not give a file away, and then the save fails rather than take the file over.
int TakeOwnerAndGroup(int fd, unsigned owner, unsigned group) {
  struct stat st;
  if (fstat(fd, &st) != 0) return DosResultOfErrno(errno);
  const uid_t uid = st.st_uid == owner ? static_cast<uid_t>(-1) : owner;
  const gid_t gid = st.st_gid == group ? static_cast<gid_t>(-1) : group;
  if (uid == static_cast<uid_t>(-1) && gid == static_cast<gid_t>(-1)) return kDosOk;
  return fchown(fd, uid, gid) == 0 ? kDosOk : DosResultOfErrno(errno);
}

}  // namespace

std::string DosNameOf(std::string_view hostName) { return Cp437OfUtf8(hostName, kNameStandIn); }

std::string UpperDosName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = UpperCp437(c);
  return upper;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperCp437(a[i]) != UpperCp437(b[i])) return false;
  return true;
}

int DosResultOfErrno(int error) {
  switch (error) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EACCES: case EPERM: case EISDIR: return kDosAccessDenied;
    case EROFS: return kDosWriteProtected;
    case ENOSPC: case EDQUOT: return kDosDiskFull;
    case ENXIO: case ENODEV: case EIO: return kDosDriveNotReady;
    case EBADF: return kDosInvalidHandle;
    default: return kDosAccessDenied;
  }
}

char CurrentDrive() {
  char drive = 'D';
  std::string rest;
  DriveOfHostPath(HostCurrentDirectory(), drive, rest);
  return drive;
}

std::string DosPathOf(const std::string& hostPath) {
  char drive;
  std::string rest;
  if (!DriveOfHostPath(hostPath, drive, rest)) return "";
  std::string dos(1, drive);
  dos += ':';
  for (char c : DosNameOf(rest)) dos += (c == '/') ? '\\' : c;
  return dos;
}

std::string CurrentDosDirectory() {
  std::string dos = DosPathOf(HostCurrentDirectory());
  return dos.empty() ? std::string("D:\\") : dos;
}

int HostPathOf(std::string_view dosPath, std::string& hostPath) {
  std::string path(dosPath);
  char drive = CurrentDrive();
  if (path.size() >= 2 && path[1] == ':') {
    drive = UpperAscii(path[0]);
    path.erase(0, 2);
  }
  std::string root = Sys().DriveRoot(drive);
  if (root.empty()) return kDosInvalidDrive;
  while (root.size() > 1 && root.back() == '/') root.pop_back();

  std::string base;  // host folder the relative components start from
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
    base = root;
  } else {
    const std::string cwd = HostCurrentDirectory();
    char cwdDrive;
    std::string rest;
    base = (DriveOfHostPath(cwd, cwdDrive, rest) && cwdDrive == drive) ? cwd : root;
  }

  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);

  std::string host = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      if (host.size() > root.size()) host.erase(host.rfind('/'));
      if (host.empty()) host = "/";
      continue;
    }
    std::string found;
    const std::string folder = host;
    if (!FindEntry(folder, parts[i], found)) {
      if (!last) return kDosPathNotFound;
      found = Utf8OfCp437(parts[i]);
    } else if (!last && !IsDirectory(folder + "/" + found)) {
      return kDosPathNotFound;
    }
    host = (folder == "/" ? "" : folder) + "/" + found;
  }
  hostPath = host;
  return kDosOk;
}

int FileSize(std::string_view dosPath, int64_t& size) {
  std::string host;
  if (int r = HostPathOf(dosPath, host); r != kDosOk) return r;
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return DosResultOfErrno(errno);
  if (S_ISDIR(st.st_mode)) return kDosAccessDenied;
  size = st.st_size;
  return kDosOk;
}

bool IsReadOnly(std::string_view dosPath) {
  std::string host;
  return HostPathOf(dosPath, host) == kDosOk && IsReadOnlyHost(host);
}

bool CanCreateIn(std::string_view dosFolder) {
  std::string host;
  return HostPathOf(dosFolder, host) == kDosOk && Disk().FolderTakesNewFiles(host);
}

int ReadHostFile(const std::string& hostPath, int64_t bound, std::string& data) {
  data.clear();
  int fd;
  if (int r = OpenRegularFile(hostPath, fd); r != kDosOk) return r;
  const int result = ReadBytes(fd, bound, false, data);
  close(fd);
  return result;
}

int ReadTextLines(std::string_view dosPath, std::vector<std::string>& lines, TextKind kind,
                  FileStamp* stamp) {
  lines.clear();
  std::string host;
  if (int r = HostPathOf(dosPath, host); r != kDosOk) return r;
  return ReadHostTextLines(host, lines, kind, stamp);
}

int ReadHostTextLines(const std::string& hostPath, std::vector<std::string>& lines, TextKind kind,
                      FileStamp* stamp) {
  lines.clear();
  int fd;
  if (int r = OpenRegularFile(hostPath, fd); r != kDosOk) return r;
  std::string data;
  const int result = ReadBytes(fd, TextBound(kind), true, data, stamp);
  close(fd);
  if (result == kDosReadFault) return result;
  size_t start = 0;
  while (start < data.size()) {
    size_t lf = data.find('\n', start);
    if (lf == std::string::npos) lf = data.size();
    size_t stop = lf;
    if (stop > start && data[stop - 1] == '\r') --stop;
    lines.emplace_back(data, start, stop - start);
    start = lf + 1;
  }
  // blank lines and blanks after the last record are the end of the file
  while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos)
    lines.pop_back();
  return result;
}

int StampHostFile(const std::string& hostPath, FileStamp& stamp) {
  int fd;
  if (int r = OpenRegularFile(hostPath, fd); r != kDosOk) return r;
  std::string none;
  const int result = ReadBytes(fd, 0, false, none, &stamp);
  close(fd);
  return result == kDosReadFault ? result : kDosOk;
}

int TestOpenTextFile(std::string_view dosPath) {
  std::string host;
  if (int r = HostPathOf(dosPath, host); r != kDosOk) return r;
  int fd;
  if (int r = OpenRegularFile(host, fd); r != kDosOk) return r;
  close(fd);
  return kDosOk;
}

TextFileWriter::~TextFileWriter() { Abandon(); }

int TextFileWriter::Create(std::string_view dosPath) {
  std::string host;
  if (int r = HostPathOf(dosPath, host); r != kDosOk) {
    Abandon();
    return r;
  }
  return CreateHostFile(host);
}

int TextFileWriter::CreateHostFile(const std::string& hostPath) {
  Abandon();
  result_ = kDosOk;
  std::string host = hostPath;
  struct stat st;
  replaces_ = stat(host.c_str(), &st) == 0;
  if (replaces_) {
    if (!S_ISREG(st.st_mode) || IsReadOnlyHost(host)) return kDosAccessDenied;
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
    // a file reached through a symbolic link is saved where the link points, keeping the link
    char resolved[PATH_MAX];
    if (realpath(host.c_str(), resolved) != nullptr) host = resolved;
  } else {
    mode_ = 0644;
  }
  target_ = host;
  const size_t slash = host.rfind('/');
  temporary_ = host.substr(0, slash + 1) + "." + host.substr(slash + 1) + ".new";
  BeginUnfinishedSave(temporary_);
  // a leftover of a killed save, or anything else planted under the name, is not written into
  unlink(temporary_.c_str());
  fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    const int r = DosResultOfErrno(errno);
    unfinishedSave.pending = 0;
    temporary_.clear();
    return r;
  }
  return kDosOk;
}

int TextFileWriter::Write(std::string_view text) {
  if (fd_ < 0) return kDosInvalidHandle;
  if (result_ == kDosOk) result_ = Disk().Write(fd_, text);
  return result_;
}

int TextFileWriter::WriteLine(std::string_view text) {
  if (int r = Write(text); r != kDosOk) return r;
  return Write("\r\n");
}

int TextFileWriter::Close(FileLock* holding) {
  if (fd_ < 0) return result_ == kDosOk ? kDosInvalidHandle : result_;
  // the owner first: a change of owner clears the set-user and set-group bits the mode keeps
  if (result_ == kDosOk && replaces_) result_ = TakeOwnerAndGroup(fd_, owner_, group_);
  if (result_ == kDosOk && fchmod(fd_, mode_) != 0) result_ = DosResultOfErrno(errno);
  if (result_ == kDosOk) result_ = Disk().Flush(fd_);
  // the new file's lock lives on in a copy of its descriptor, which the close leaves open
  int locked = -1;
  if (result_ == kDosOk && holding != nullptr && FileLock::LockWhole(fd_) == kDosOk)
    locked = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (close(fd_) != 0 && result_ == kDosOk) result_ = DosResultOfErrno(errno);
  fd_ = -1;
  if (result_ == kDosOk && rename(temporary_.c_str(), target_.c_str()) != 0)
    result_ = DosResultOfErrno(errno);
  if (result_ == kDosOk) FlushFolderOf(target_);
  // a refused rename leaves the new file where the folder lets it be removed
  else unlink(temporary_.c_str());
  if (result_ == kDosOk && holding != nullptr) holding->Adopt(locked);
  else if (locked >= 0) close(locked);
  unfinishedSave.pending = 0;
  temporary_.clear();
  return result_;
}

void TextFileWriter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  if (!temporary_.empty()) unfinishedSave.pending = 0;
  temporary_.clear();
}

void RemoveUnfinishedSave() {
  if (unfinishedSave.pending) unlink(unfinishedSave.path);
  unfinishedSave.pending = 0;
}

void FlushHostFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);  // a file system that cannot flush a folder keeps the new names all the same
  close(fd);
}

}  // namespace platform
