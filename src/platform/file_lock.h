#pragma once
// Advisory locks that keep the program and the tools that write events files off each
// other's file. A lock belongs to one open of the file (an open-file-description lock), so
// another open of the same file refuses it even inside the same process, and closing some
// other descriptor of the file never drops it. The lock sits on the file itself, not on its
// name: a safe save puts a new file under the name, so the save hands the lock on to it
// (TextFileWriter::Close with the lock).

#include <string>

namespace platform {

class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // Holds the file at the host path (followed through symbolic links, as a save follows
  // them) until Release or the end of the process. 0 when held, or when the file system keeps
  // no locks (then nothing is held and nothing refused); kDosSharingViolation (32) when another
  // open holds it; else the DOS result of opening it for writing (2 when there is no file).
  [[nodiscard]] int Take(const std::string& hostPath);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  friend class TextFileWriter;
  // Locks the whole of an open file without waiting: 0, 32 when another open holds a lock on
  // it, kNoLocks where its file system keeps none, else the DOS result of the refusal.
  static constexpr int kNoLocks = -1;
  [[nodiscard]] static int LockWhole(int fd);
  // Takes over a descriptor of a file already locked (-1: none), dropping the lock held until now.
  void Adopt(int fd);
  int fd_ = -1;
};

}  // namespace platform
