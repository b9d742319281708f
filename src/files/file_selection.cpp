#include "files/file_selection.h"

#include "files/current_file.h"
#include "files/drive_picker.h"
#include "files/file_lists.h"
#include "files/file_messages.h"
#include "files/file_operations.h"
#include "files/loaded_file.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

FileSelectionState fileSelection;
VESPRA_STATE(fileSelection);

namespace {

constexpr const char* kScreenCode = "DDFM";
constexpr int kOptionRows[] = {0, 7, 9, 11, 14};
constexpr const char* kOptionScripts[] = {"", "btddf1", "btddf2", "btddf3", "btddf4"};

bool InOpenMode() { return !fileSelection.newNameMode; }

void Open(const LastFileGroup& group, std::string_view extension, std::string_view kindLabel) {
  ClearAndForget();
  fileSelection = FileSelectionState{};
  fileSelection.extension = std::string(extension);
  fileSelection.kindLabel = std::string(kindLabel);
  fileSelection.drive =
      group.drive.empty() ? std::string(1, platform::CurrentDrive()) : group.drive.substr(0, 1);
  fileSelection.directory = PadRight(group.directory, kDirectoryWidth);
  fileSelection.name = PadRight(group.name, kFileNameWidth);
  helpPanel.helpGroup = 0;
}

void OptionColour(int option) {
  if (option == fileSelection.option) Selected();
  else Normal();
}

void DrawTitle() {
  Title();
  WriteAt(25, 3, fileSelection.kindLabel + " FILE  (");
  Normal();
  WriteText(" " + fileSelection.mask + fileSelection.extension + " ");
  Title();
  WriteText(")");
  DrawBox(19, 5, 68, 16);
}

void DrawOptions() {
  for (int option = 1; option <= 4; ++option) {
    if (option == fileSelection.option) SelectedBlink();
    else Normal();
    WriteAt(21, kOptionRows[option], "-");
  }
  OptionColour(1);
  WriteAt(25, 7, fileSelection.newNameMode    ? " Key File Name, <ENTER> "
                 : fileSelection.option == 1 ? " <ENTER>: Open File     "
                                 : " <F10>: Open File       ");
  OptionColour(2);
  WriteAt(25, 9, " " + fileSelection.drive + " ");
  OptionColour(3);
  WriteAt(25, 11, " " + fileSelection.directory.substr(0, 34));
  WriteAt(25, 12, " " + fileSelection.directory.substr(34, 33));
  OptionColour(4);
  const std::string name = " " + TrimRight(fileSelection.name);
  WriteAt(25, 14, name);
  Normal();
  WriteText(PadRight(fileSelection.extension, 13 - static_cast<int>(name.size())));
  GotoXY(40, 14);
  if (InOpenMode()) {
    WriteText(std::string(26, ' '));
  } else {
    Message();
    WriteText(" --> Copy to:  ");
    FieldBracket(fileSelection.newName);
  }
}

// The one-shot message line and the memory figure.
void DrawMessageAndMemory() {
  if (TrimRight(fileSelection.message).empty()) Normal();
  else Selected();
  WriteAt(25, 17, " " + PadRight(fileSelection.message, kFileMessageWidth) + " ");
  fileSelection.message.clear();
  Dim();
  WriteAt(57, 1, "avail.mem.=" + GroupDigits(std::to_string(platform::Sys().LargestFreeBlock())));
  Normal();
}

void DrawScreen() {
  RunScreenScript("ddfscrtop");
  if (InOpenMode()) RunScreenScript(kOptionScripts[fileSelection.option]);
  else RunScreenScript("btddfc");
  if (InOpenMode() && fileSelection.option != 1) RunScreenScript("btddfx");
  Normal();
  ScreenTag(kScreenCode);
  DrawTitle();
  DrawOptions();
  DrawMessageAndMemory();
  if (fileSelection.newNameMode) {
    GotoXY(55 + fileSelection.newNameColumn, 14);
    ShowTypingCursor(inputState.insertMode);
  } else {
    HideCursor();
  }
}

// A copy or a delete reports on the message line and may leave new-name mode, name the new
// or the deleted file, and make the directory list due to be built again.
void TakeOperationResult(const FileOperationResult& result) {
  fileSelection.message = result.message;
  switch (result.outcome) {
    case FileOutcome::kUnchanged: break;
    case FileOutcome::kSourceGone: fileSelection.newNameMode = false; break;
    case FileOutcome::kCopied:
      fileSelection.newNameMode = false;
      fileSelection.directoriesFor = '?';
      fileSelection.name = result.name;
      fileSelection.option = 1;
      fileSelection.newName = std::string(kFileNameWidth, ' ');
      break;
    case FileOutcome::kDeleted:
      fileSelection.name = result.name;
      fileSelection.directoriesFor = '?';
      break;
  }
}

void HandleNewNameKey() {
  EditNewNameKey(fileSelection.newName, fileSelection.newNameColumn);
  if (lastKey.ch == key::kEnter) {
    TakeOperationResult(CreateFileCopy(fileSelection.newName));
  } else if (lastKey.ch == key::kEscape) {
    fileSelection.option = fileSelection.previousOption;
    fileSelection.newNameMode = false;
    fileSelection.message = FileMessage(kActionAbandoned);
    HighBeep();
  }
  lastKey.ch = 0;
  lastKey.code = 0;
}

// Enter or F2 on an option: its picker or its list.
void RunOption() {
  if (fileSelection.option != 1) ClearAndForget();
  if (fileSelection.option == 2) {
    PickDrive(fileSelection.drive);
    fileSelection.option = 3;
  } else if (fileSelection.option == 3) {
    ChooseDirectory();
  } else if (fileSelection.option == 4) {
    ChooseFile();
  }
}

// The read-only test, then a test open for reading, then the hold on the file that keeps
// other programs off it while it is loaded; false with the message on failure.
bool TestOpenFile() {
  ShowOneMoment();
  if (platform::IsReadOnly(currentFile.fullPath)) {
    fileSelection.message = FileMessage(kReadOnlyFile);
    return false;
  }
  int result = platform::TestOpenTextFile(currentFile.fullPath);
  if (result == platform::kDosOk) result = HoldDataFile(currentFile.fullPath);
  if (result == platform::kDosOk) return true;
  fileSelection.message = FileMessage(MessageForIOResult(result));
  return false;
}

void OpenChosenFile(LastFileGroup& group) {
  group.drive = fileSelection.drive;
  group.directory = fileSelection.directory;
  group.name = fileSelection.name;
  BuildSelectedFile();
  if (TestOpenFile()) fileSelection.result = Selection::kGo;
  else LowBeep();
}

// Steps 1 to 6 of a pass: the keys read at the end of the last pass that act before drawing.
void ActOnPendingKey() {
  helpPanel.screenCode = kScreenCode;
  if (lastKey.code == key::kF9) {
    fileSelection.previousOption = fileSelection.option;
    fileSelection.option = 4;
    fileSelection.newNameMode = true;
    fileSelection.newNameColumn = 1;
  }
  if (fileSelection.option != 4) fileSelection.newNameMode = false;
  if (fileSelection.newNameMode) HandleNewNameKey();
  if (lastKey.code == key::kDelete) TakeOperationResult(DeleteCurrentFile());
  if (lastKey.ch == key::kEnter || lastKey.code == key::kF2) RunOption();
}

void ReadSelectionKey(LastFileGroup& group) {
  if (helpPanel.helpGroup != 0) DrawHelpPanel(kScreenCode);
  else DrawScreen();
  if (fileSelection.newNameMode) inputState.keepTypeAhead = true;
  inputState.stepExtraX = 6;
  inputState.stepExtraY = 6;
  ReadInput();
  if (!InOpenMode()) return;
  if (fileSelection.option != 1) {
    if (helpPanel.helpGroup != 0) HandleHelpKey(kScreenCode, lastKey.repeat);
    else OpenHelpPanel(kScreenCode, fileSelection.option - 1);
  }
  for (int i = 0; i < lastKey.repeat; ++i) StepField(lastKey.code, fileSelection.option, 1, 4);
  if (lastKey.ch == key::kEscape) fileSelection.result = Selection::kEscaped;
  else if ((lastKey.ch == key::kEnter && fileSelection.option == 1) || lastKey.code == key::kF10)
    OpenChosenFile(group);
}

}  // namespace

void ShowOneMoment() {
  SelectedBlink();
  WriteAt(25, 17, "    ** One moment please **     ");
  Normal();
}

void BuildSelectedFile() {
  BuildCurrentFile(fileSelection.drive, fileSelection.directory, fileSelection.name,
                   fileSelection.extension);
}

Selection SelectFile(LastFileGroup& group, std::string_view extension, std::string_view kindLabel) {
  Open(group, extension, kindLabel);
  while (fileSelection.result == Selection::kRunning) {
    ActOnPendingKey();
    ReadSelectionKey(group);
  }
  ClearAndForget();
  return fileSelection.result;
}
