#include "files/file_selection.h"

#include <span>

#include "files/current_file.h"
#include "files/drive_picker.h"
#include "files/file_lists.h"
#include "files/file_messages.h"
#include "files/file_operations.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/widgets.h"

FileSelectionState fileSelection;
VESPRA_STATE(fileSelection);

namespace {

constexpr const char* kScreenCode = "DDFM";
constexpr int kOptionRows[] = {0, 7, 9, 11, 14};
constexpr const char* kOptionScripts[] = {"", "btddf1", "btddf2", "btddf3", "btddf4"};
constexpr int kMessageWidth = 30;

FileSelectionState& s = fileSelection;

bool InOpenMode() { return !s.newNameMode; }

void Open(const LastFileGroup& group, std::string_view extension, std::string_view kindLabel) {
  ClearAndForget();
  s = FileSelectionState{};
  s.extension = std::string(extension);
  s.kindLabel = std::string(kindLabel);
  s.drive = group.drive.empty() ? std::string(1, platform::CurrentDrive()) : group.drive.substr(0, 1);
  s.directory = PadRight(group.directory, kDirectoryWidth);
  s.name = PadRight(group.name, kFileNameWidth);
  helpPanel.helpGroup = 0;
}

void OptionColour(int option) {
  if (option == s.option) Selected();
  else Normal();
}

void DrawTitle() {
  Title();
  WriteAt(25, 3, s.kindLabel + " FILE  (");
  Normal();
  WriteText(" " + s.mask + s.extension + " ");
  Title();
  WriteText(")");
  DrawBox(19, 5, 68, 16);
}

void DrawOptions() {
  for (int option = 1; option <= 4; ++option) {
    if (option == s.option) SelectedBlink();
    else Normal();
    WriteAt(21, kOptionRows[option], "-");
  }
  OptionColour(1);
  WriteAt(25, 7, s.newNameMode    ? " Key File Name, <ENTER> "
                 : s.option == 1 ? " <ENTER>: Open File     "
                                 : " <F10>: Open File       ");
  OptionColour(2);
  WriteAt(25, 9, " " + s.drive + " ");
  OptionColour(3);
  WriteAt(25, 11, " " + s.directory.substr(0, 34));
  WriteAt(25, 12, " " + s.directory.substr(34, 33));
  OptionColour(4);
  const std::string name = " " + TrimRight(s.name);
  WriteAt(25, 14, name);
  Normal();
  WriteText(PadRight(s.extension, 13 - static_cast<int>(name.size())));
  GotoXY(40, 14);
  if (InOpenMode()) {
    WriteText(std::string(26, ' '));
  } else {
    Message();
    WriteText(" --> Copy to:  ");
    FieldBracket(s.newName);
  }
}

// The one-shot message line and the memory figure.
void DrawMessageAndMemory() {
  if (TrimRight(s.message).empty()) Normal();
  else Selected();
  WriteAt(25, 17, " " + PadRight(s.message, kMessageWidth) + " ");
  s.message.clear();
  Dim();
  WriteAt(57, 1, "avail.mem.=" + GroupDigits(std::to_string(platform::Sys().LargestFreeBlock())));
  Normal();
}

void DrawScreen() {
  RunScreenScript("ddfscrtop");
  if (InOpenMode()) RunScreenScript(kOptionScripts[s.option]);
  else RunScreenScript("btddfc");
  if (InOpenMode() && s.option != 1) RunScreenScript("btddfx");
  Normal();
  ScreenTag(kScreenCode);
  DrawTitle();
  DrawOptions();
  DrawMessageAndMemory();
  if (s.newNameMode) {
    GotoXY(55 + s.newNameColumn, 14);
    ShowTypingCursor(inputState.insertMode);
  } else {
    HideCursor();
  }
}

// A copy or a delete reports on the message line and may leave new-name mode, name the new
// or the deleted file, and make the directory list due to be built again.
void TakeOperationResult(const FileOperationResult& result) {
  s.message = result.message;
  switch (result.outcome) {
    case FileOutcome::kUnchanged: break;
    case FileOutcome::kSourceGone: s.newNameMode = false; break;
    case FileOutcome::kCopied:
      s.newNameMode = false;
      s.directoriesFor = '?';
      s.name = result.name;
      s.option = 1;
      s.newName = std::string(kFileNameWidth, ' ');
      break;
    case FileOutcome::kDeleted:
      s.name = result.name;
      s.directoriesFor = '?';
      break;
  }
}

void HandleNewNameKey() {
  lastKey.ch = static_cast<uint8_t>(platform::UpperAscii(static_cast<char>(lastKey.ch)));
  if (lastKey.ch == '.') {
    MiddleBeep();
  } else {
    TextBlock block{std::span<std::string>(&s.newName, 1), s.newNameColumn, 1};
    for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
    s.newNameColumn = block.column;
  }
  if (lastKey.ch == key::kEnter) {
    TakeOperationResult(CreateFileCopy(s.newName));
  } else if (lastKey.ch == key::kEscape) {
    s.option = s.previousOption;
    s.newNameMode = false;
    s.message = FileMessage(kActionAbandoned);
    HighBeep();
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

// Enter or F2 on an option: its picker or its list.
void RunOption() {
  if (s.option != 1) ClearAndForget();
  if (s.option == 2) {
    PickDrive(s.drive);
    s.option = 3;
  } else if (s.option == 3) {
    ChooseDirectory();
  } else if (s.option == 4) {
    ChooseFile();
  }
}

// The read-only test, then a test open for reading; false with the message on failure.
bool TestOpenFile() {
  ShowOneMoment();
  if (platform::IsReadOnly(currentFile.fullPath)) {
    s.message = FileMessage(kReadOnlyFile);
    return false;
  }
  const int result = platform::TestOpenTextFile(currentFile.fullPath);
  if (result == platform::kDosOk) return true;
  s.message = FileMessage(MessageForIOResult(result));
  return false;
}

void OpenChosenFile(LastFileGroup& group) {
  group.drive = s.drive;
  group.directory = s.directory;
  group.name = s.name;
  BuildSelectedFile();
  if (TestOpenFile()) s.result = Selection::kGo;
  else LowBeep();
}

// Steps 1 to 6 of a pass: the keys read at the end of the last pass that act before drawing.
void ActOnPendingKey() {
  helpPanel.screenCode = kScreenCode;
  if (lastKey.code == key::kF9) {
    s.previousOption = s.option;
    s.option = 4;
    s.newNameMode = true;
    s.newNameColumn = 1;
  }
  if (s.option != 4) s.newNameMode = false;
  if (s.newNameMode) HandleNewNameKey();
  if (lastKey.code == key::kDelete) TakeOperationResult(DeleteCurrentFile());
  if (lastKey.ch == key::kEnter || lastKey.code == key::kF2) RunOption();
}

void ReadSelectionKey(LastFileGroup& group) {
  if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
  else DrawScreen();
  if (s.newNameMode) inputState.keepTypeAhead = true;
  inputState.stepExtraX = 6;
  inputState.stepExtraY = 6;
  ReadInput();
  if (!InOpenMode()) return;
  if (s.option != 1) {
    if (helpPanel.helpGroup != 0) HandleHelpKey(kScreenCode, lastKey.repeat);
    else OpenHelpPanel(kScreenCode, s.option - 1);
  }
  for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, s.option, 1, 4);
  if (lastKey.ch == key::kEscape) s.result = Selection::kEscaped;
  else if ((lastKey.ch == key::kEnter && s.option == 1) || lastKey.code == key::kF10)
    OpenChosenFile(group);
}

}  // namespace

void ShowOneMoment() {
  SelectedBlink();
  WriteAt(25, 17, "    ** One moment please **     ");
  Normal();
}

void BuildSelectedFile() { BuildCurrentFile(s.drive, s.directory, s.name, s.extension); }

Selection SelectFile(LastFileGroup& group, std::string_view extension, std::string_view kindLabel) {
  Open(group, extension, kindLabel);
  while (s.result == Selection::kRunning) {
    ActOnPendingKey();
    ReadSelectionKey(group);
  }
  ClearAndForget();
  return s.result;
}
