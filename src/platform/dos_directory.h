#pragma once
// The DOS directory services on the host file system: find-first/find-next over a folder
// with attributes and packed date and time, deleting a file, the test open with the device
// request, the drives there are, and a drive's free and total space.
//
// A search lists a folder's entries sorted by name. Names that begin with a full stop are
// hidden; file names that do not fit 8 + 3 characters are not listed, nor are symbolic
// links to folders (the directory walk never follows one) nor the kernel's pseudo file
// systems (/proc, /sys, /dev, /run).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum DosAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolumeLabel = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
  kAttrAnyFile = 0x3F,
};

constexpr int kDosNoMoreFiles = 18;

// A file's date and time packed as DOS keeps them: the date in the high word
// ((year - 1980) << 9 | month << 5 | day), the time in the low word
// (hour << 11 | minute << 5 | second / 2).
struct PackedDateTime {
  int year, month, day, hour, minute, second;
};
uint32_t PackDateTime(const PackedDateTime& when);
PackedDateTime UnpackDateTime(uint32_t packed);

struct DosDirEntry {
  std::string name;  // in CP437 (a host name's DOS form: platform/dos_files.h)
  uint8_t attributes = 0;
  uint32_t time = 0;  // packed date and time of the last change
  int64_t size = 0;
};

// One search position of find-first/find-next; `found` holds the entry last found.
struct DosSearch {
  std::vector<DosDirEntry> entries;
  size_t next = 0;
  DosDirEntry found;
};

// What a search finds out about each entry: everything, or only the name and whether it is
// a folder (the directory walk needs no more, and a large drive is walked much faster).
enum class FindDetail { kFull, kNamesOnly };

// Searches drive + folder + pattern ("C:\CAL\*.EVT"): the pattern's last component may hold
// the wildcards * and ?. Results: 0 found, 2 nothing matches, 3 no such folder, 152 the
// drive is not there.
[[nodiscard]] int FindFirst(std::string_view dosPattern, uint8_t attributes, DosSearch& search,
                            FindDetail detail = FindDetail::kFull);
// The next entry of the same search; 18 when there is none.
[[nodiscard]] int FindNext(DosSearch& search);

// Whether a name matches a DOS pattern of a name part and an extension part (case ignored,
// in ASCII and the CP437 letters).
bool MatchesDosPattern(std::string_view name, std::string_view pattern);
// Whether a file name fits the 8 + 3 characters of a DOS name.
bool FitsDosName(std::string_view name);

// A folder, or a file marked read-only, is refused with 5 (access denied).
[[nodiscard]] int DeleteDosFile(std::string_view dosPath);

// The device-information request on an open file: `answered` is false when the request
// failed, `characterDevice` tells a device (a console, a printer, /dev/null) from a file.
struct DeviceInfo {
  bool answered = false;
  bool characterDevice = false;
};
// Opens a file for reading as a test and closes it again; on success `device` tells what
// it is.
[[nodiscard]] int TestOpenForReading(std::string_view dosPath, DeviceInfo* device = nullptr);

// The drives there are, as letters in ascending order.
std::vector<char> ExistingDrives();

// Free and total bytes of the file system that holds the drive's current directory.
[[nodiscard]] int DiskFreeAndTotal(char drive, int64_t& freeBytes, int64_t& totalBytes);

}  // namespace platform
