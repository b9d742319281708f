#include "files/file_operations.h"

#include <span>
#include <vector>

#include "files/current_file.h"
#include "files/file_messages.h"
#include "files/file_selection.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/widgets.h"

namespace {

constexpr int32_t kCopyBuffers = 2 * 2560;
constexpr size_t kCopiedLineWidth = 255;

int WriteMessage(int result) {
  return result == platform::kDosWriteProtected ? kOutputWriteProtected : kCreateFailed;
}

// A target that can be opened already exists, as a file or as a device; one that cannot
// be read may exist all the same and is never replaced.
bool TargetTaken(const std::string& target, int& message) {
  platform::DeviceInfo device;
  const int result = platform::TestOpenForReading(target, &device);
  if (result == platform::kDosAccessDenied) {
    message = kAlreadyExists;
    return true;
  }
  if (result != platform::kDosOk) return false;
  message = !device.answered ? kUnknownFailure
            : device.characterDevice ? kNameIsDevice
                                     : kAlreadyExists;
  return true;
}

}  // namespace

void EditNewNameKey(std::string& name, int& column) {
  lastKey.ch = static_cast<uint8_t>(platform::UpperAscii(static_cast<char>(lastKey.ch)));
  if (lastKey.ch == '.') {
    MiddleBeep();
    return;
  }
  TextBlock block{std::span<std::string>(&name, 1), column, 1};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  column = block.column;
}

std::string CompactNewName(const std::string& typedName) {
  std::string name;
  for (char c : typedName)
    if (c != ' ') name += c;
  return PadRight(name, kFileNameWidth);
}

int CheckNewFileName(const std::string& newName) {
  const std::string name = TrimRight(newName);
  const std::string target = currentFile.drive + currentFile.directory + name + currentFile.extension;
  if (name.empty() || !platform::FitsDosName(name + currentFile.extension)) return kOutputNameNotValid;
  int taken = kNewFileCreated;
  (void)TargetTaken(target, taken);
  return taken;
}

int CopyDataFile(const std::string& source, const std::string& target) {
  if (platform::Sys().LargestFreeBlock() < kCopyBuffers) return kMemoryFailure;
  std::vector<std::string> lines;
  if (int r = platform::ReadTextLines(source, lines); r != platform::kDosOk)
    return MessageForIOResult(r);
  int taken = kNewFileCreated;
  if (TargetTaken(target, taken)) return taken;
  platform::TextFileWriter writer;
  if (int r = writer.Create(target); r != platform::kDosOk)
    return r == platform::kDosWriteProtected ? kOutputWriteProtected : kOutputNameNotValid;
  for (const std::string& line : lines) {
    const int r = writer.WriteLine(std::string_view(line).substr(0, kCopiedLineWidth));
    if (r != platform::kDosOk) return WriteMessage(r);
  }
  if (int r = writer.Close(); r != platform::kDosOk) return WriteMessage(r);
  return kNewFileCreated;
}

FileOperationResult CreateFileCopy(const std::string& typedName) {
  const std::string newName = CompactNewName(typedName);
  if (TrimRight(newName).empty()) {
    MiddleBeep();
    return {FileOutcome::kUnchanged, "Key new file name, or <ESC>", ""};
  }
  ShowOneMoment();
  BuildSelectedFile();
  const std::string target = currentFile.drive + currentFile.directory + TrimRight(newName) +
                             currentFile.extension;
  // a name with a path separator, a colon, a wildcard or a control character names no file
  const int result = platform::FitsDosName(TrimRight(newName) + currentFile.extension)
                         ? CopyDataFile(currentFile.fullPath, target)
                         : kOutputNameNotValid;
  const FileOutcome outcome = result == kNewFileCreated   ? FileOutcome::kCopied
                              : result == kSourceNotFound ? FileOutcome::kSourceGone
                                                          : FileOutcome::kUnchanged;
  if (result == kSourceNotFound) LowBeep();
  else MiddleBeep();
  return {outcome, FileMessage(result), outcome == FileOutcome::kCopied ? newName : ""};
}

FileOperationResult DeleteCurrentFile() {
  BuildSelectedFile();
  RunScreenScript("delwarn");
  // a long path starts at column 10 and is cut to end by column 80
  WriteAt(currentFile.fullPath.size() > 40 ? 10 : 30, 7, PathToFit(currentFile.fullPath, platform::kColumns - 9));
  messages.choice = 2;
  ConfirmAction();
  FileOperationResult answer;
  if (messages.choice == 1) {
    ShowOneMoment();
    const int result = platform::DeleteDosFile(currentFile.fullPath);
    if (result != platform::kDosOk) {
      answer.message = FileMessage(MessageForIOResult(result));
      LowBeep();
    } else {
      answer = {FileOutcome::kDeleted, FileMessage(kFileDeleted), "\"GONE\"  "};
      MiddleBeep();
    }
  } else {
    answer.message = FileMessage(kActionAbandoned);
    HighBeep();
  }
  ClearAndForget();
  return answer;
}
