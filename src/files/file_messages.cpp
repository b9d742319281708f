#include "files/file_messages.h"

#include "platform/dos_files.h"

namespace {

const char* const kFileMessages[] = {
    "New File Successfully Created ", "ERR: Memory alloc. failure    ",
    "ERR: Source file not found    ", "ERR: File already exists      ",
    "ERR: General read failure     ", "ERR: Output is write-protected",
    "ERR: Output name not valid    ", "ERR: Create failed - no space?",
    "ERR: Selected name is a device", "ERR: Unknown I/O failure      ",
    "Read-only file, can't update  ", "ERR: Disk drive not ready     ",
    "ERR: Directory not found      ", " OK, Action abandoned         ",
    "File successfully deleted     ", "ERR: In use by another program",
};

}  // namespace

const char* FileMessage(int number) {
  if (number < 0 || number > kFileInUse) return kFileMessages[kUnknownFailure];
  return kFileMessages[number];
}

int MessageForIOResult(int result) {
  switch (result) {
    case platform::kDosOk: return -1;
    case platform::kDosWriteProtected: return kOutputWriteProtected;
    case platform::kDosDriveNotReady: case platform::kDosInvalidDrive: return kDriveNotReady;
    case platform::kDosPathNotFound: return kDirectoryNotFound;
    case platform::kDosFileNotFound: return kSourceNotFound;
    case platform::kDosSharingViolation: return kFileInUse;
    default: return kReadFailure;
  }
}
