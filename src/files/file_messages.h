#pragma once
// The short messages through which every file operation reports its outcome on the
// file-selection screen, and the operating system's results they stand for.

enum FileMessageNumber {
  kNewFileCreated = 0,
  kMemoryFailure = 1,
  kSourceNotFound = 2,
  kAlreadyExists = 3,
  kReadFailure = 4,
  kOutputWriteProtected = 5,
  kOutputNameNotValid = 6,
  kCreateFailed = 7,
  kNameIsDevice = 8,
  kUnknownFailure = 9,
  kReadOnlyFile = 10,
  kDriveNotReady = 11,
  kDirectoryNotFound = 12,
  kActionAbandoned = 13,
  kFileDeleted = 14,
  kFileInUse = 15,  // another program holds the file
};

// Each text is exactly 30 characters.
constexpr int kFileMessageWidth = 30;
const char* FileMessage(int number);
// The message for a failed operation's DOS result (0, success, has none: the answer is -1).
// A drive that is not there reads as one that is not ready.
int MessageForIOResult(int result);
