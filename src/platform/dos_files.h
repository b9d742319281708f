#pragma once
// The DOS file services on the host file system. Drives are host folders given by the
// backend (C: the home folder, D: the root); a DOS path is resolved one component at a
// time, each matched to an existing entry without regard to case. Result codes are DOS
// error numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileLock;

// Typed letters are upper-cased as the PC's keyboard texts are: only a-z change.
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// A DOS name in capitals, the CP437 letters with a capital included, for comparing names.
std::string UpperDosName(std::string_view name);

enum DosResult : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosAccessDenied = 5,
  kDosInvalidHandle = 6,
  kDosInvalidData = 13,  // a text file larger than any valid file of its kind
  kDosInvalidDrive = 15,
  kDosWriteFault = 29,
  kDosReadFault = 30,
  kDosSharingViolation = 32,  // another program holds the file (see file_lock.h)
  kDosDiskFull = 101,  // the runtime's "disk write error"
  kDosWriteProtected = 150,
  kDosDriveNotReady = 152,
};

// Host names are UTF-8, DOS names CP437. A host name is seen in DOS as its CP437 form, each
// character the PC lacks (and each byte that is no UTF-8) standing in as kNameStandIn; a DOS
// path finds its host entries by that form, so a name shown with a stand-in still opens. A
// new name is made in UTF-8.
constexpr char kNameStandIn = '_';
std::string DosNameOf(std::string_view hostName);
// Whether two DOS names are the same without regard to case, in ASCII and the CP437 letters.
bool SameDosName(std::string_view a, std::string_view b);

// The drive letter and host folder that hold the host's current directory.
char CurrentDrive();
// The current directory in DOS form, with its drive: "C:\CAL" or "C:\".
std::string CurrentDosDirectory();
// Maps a DOS path (absolute, drive-relative or relative to the current directory) to a
// host path. A last component that does not exist keeps the spelling given.
[[nodiscard]] int HostPathOf(std::string_view dosPath, std::string& hostPath);
// Host path in DOS form ("" when it lies on no drive).
std::string DosPathOf(const std::string& hostPath);

[[nodiscard]] int FileSize(std::string_view dosPath, int64_t& size);
// The read-only attribute: this user cannot write the file, or nobody may.
bool IsReadOnly(std::string_view dosPath);
// A new file can be made in the folder: a safe save writes one beside the file it replaces.
bool CanCreateIn(std::string_view dosFolder);

// The kinds of text file the program reads. Each is read up to a bound well above its
// largest valid file (its most lines at the 255 characters a line can hold, twice over), so
// that no input, however large, makes a reader's memory grow.
enum class TextKind { kControl, kHelp, kMacro, kEvents, kEntries, kAnyKind };
constexpr int64_t TextBound(TextKind kind) {
  constexpr int64_t kLongestLine = 255 + 2;  // with its CR LF
  switch (kind) {
    case TextKind::kControl: return 8 * kLongestLine;  // one line, and room for a few more
    case TextKind::kHelp: return 2 * (180 + 60) * kLongestLine;  // entries and headers
    case TextKind::kMacro: return 2 * (565 + 80) * kLongestLine;  // records and idents
    case TextKind::kEvents: return 2 * 500 * kLongestLine;        // events
    case TextKind::kEntries: case TextKind::kAnyKind: break;
  }
  return 2 * 50 * 17 * kLongestLine;  // entries of 17 lines: the largest kind
}

// What a file's bytes were: how many, and a digest of them all. A save compares the stamp of
// the file it loaded with the file's stamp now, so content is what counts: a rewrite of the
// same bytes is no change, and a change of the same length within one tick of the clock that
// stamps modification times is one.
struct FileStamp {
  int64_t size = -1;  // -1: nothing read
  uint64_t digest = 0;
  bool operator==(const FileStamp&) const = default;
};

// Reads a whole text file as CP437 lines. Lines end in CR LF or a bare LF; a Ctrl+Z byte
// ends the file, and blank lines and blanks after the last record count as its end. Only a
// regular file is read (a pipe, socket, device or folder is refused with 5, and never waited
// for); one larger than the bound of its kind gives 13 with the lines up to the bound. With a
// stamp, the same read goes on to the end of the file and stamps every byte it holds.
[[nodiscard]] int ReadTextLines(std::string_view dosPath, std::vector<std::string>& lines,
                                TextKind kind = TextKind::kAnyKind, FileStamp* stamp = nullptr);
// The same on a host path taken as it is spelt, byte for byte: what the command-line tools
// read, as their user names a host file, not a DOS one.
[[nodiscard]] int ReadHostTextLines(const std::string& hostPath, std::vector<std::string>& lines,
                                    TextKind kind = TextKind::kAnyKind, FileStamp* stamp = nullptr);
// The stamp of the file at a host path as it is now, refused as the text files are.
[[nodiscard]] int StampHostFile(const std::string& hostPath, FileStamp& stamp);
// Flushes a host folder, so that the renames in it are on the disk.
void FlushHostFolder(const std::string& folder);

// A host file's bytes as they are (a Ctrl+Z among them included), refused and bounded as the
// text files are: 13 with the first `bound` bytes when there was more.
[[nodiscard]] int ReadHostFile(const std::string& hostPath, int64_t bound, std::string& data);
// Opens a file as ReadTextLines would and closes it again: the test before a data file is
// loaded.
[[nodiscard]] int TestOpenTextFile(std::string_view dosPath);

// Writes a text file safely: the lines go to a new file beside the old one, which replaces
// it only when everything was written and flushed; then the folder is flushed too, so that
// the new name survives a power cut. Until Close() the old file is intact. One file is
// written at a time. The new file takes the old one's owner, group and mode before it
// replaces it; where the system refuses the owner or group, the save fails.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  [[nodiscard]] int Create(std::string_view dosPath);
  [[nodiscard]] int CreateHostFile(const std::string& hostPath);  // a host path as it is spelt
  [[nodiscard]] int Write(std::string_view text);
  [[nodiscard]] int WriteLine(std::string_view text);  // text, then CR LF
  // With a lock, the new file is locked before it takes the name and the lock moves to it, so
  // the name is never left unheld; a failed save keeps the lock where it was.
  [[nodiscard]] int Close(FileLock* holding = nullptr);
  void Abandon();  // drops the new file and leaves the old one as it was

 private:
  int fd_ = -1;
  int result_ = kDosOk;
  std::string target_;
  std::string temporary_;
  unsigned mode_ = 0644;
  bool replaces_ = false;  // an old file is there, whose owner and group the new one takes
  unsigned owner_ = 0, group_ = 0;
};

// Removes the new file of a save that is still being written. Safe in a signal handler:
// the handlers of an ending signal call it, so that no half-written file is left behind.
void RemoveUnfinishedSave();

// The DOS error number nearest to a host errno.
int DosResultOfErrno(int error);

}  // namespace platform
