#include "files/save_dialog.h"

#include <string>

#include "files/current_file.h"
#include "files/file_messages.h"
#include "files/file_operations.h"
#include "files/last_files.h"
#include "files/loaded_file.h"
#include "files/update_log.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

platform::TextFileWriter dataFileChannel;

namespace {

// A counter after its label, right-aligned in 5 columns, and only when it is above zero.
void CounterRow(int row, const char* label, int count) {
  std::string text = label;
  if (count > 0) text += RightAligned(count, 5);
  WriteAt(20, row, text);
}

void DrawCounters() {
  CounterRow(18, "Add     Transactions     : ", updateLog.adds);
  CounterRow(19, "Change  Transactions     : ", updateLog.changes);
  CounterRow(20, "Delete  Transactions     : ", updateLog.deletes);
  WriteAt(20, 21, std::string("Movement of Entries      : ") + (updateLog.moves > 0 ? "    YES" : ""));
  if (currentFile.extension != ".EVT") return;
  CounterRow(22, "Strd Event Activations   : ", updateLog.activations);
  CounterRow(23, "Strd Event Deactivations : ", updateLog.deactivations);
}

constexpr int kNameRow = 19;
constexpr int kNameColumn = kMessageColumn + 21;  // after "Save under the name: "

// The last-used file of the kind follows a save under another name: the changes are there.
void RememberNewName(const std::string& newName) {
  constexpr const char* kExtensions[] = {".EVT", ".NAM", ".NOT"};
  for (int group = kEventsGroup; group <= kNotesGroup; ++group)
    if (currentFile.extension == kExtensions[group]) lastFiles.groups[group].name = newName;
}

void DrawNewName(const std::string& name, const std::string& message) {
  WriteAt(kMessageColumn, kNameRow, "Save under the name: ");
  FieldBracket(name);
  Normal();
  WriteText(currentFile.extension);
  if (message.empty()) Normal();
  else Selected();
  WriteAt(kMessageColumn, kNameRow + 2, " " + PadRight(message, kFileMessageWidth) + " ");
  Normal();
  WriteAt(kMessageColumn, kNameRow + 4, "<ENTER> saves under the name, <ESC> cancels the save.");
}

// The new name, typed as the file selection's is, for a file beside the loaded one; false on
// Esc. On true the current file is the new one.
bool ReadNewName() {
  std::string name(kFileNameWidth, ' ');
  int column = 1;
  std::string message;
  for (;;) {
    DrawNewName(name, message);
    message.clear();
    GotoXY(kNameColumn + column, kNameRow);
    ShowTypingCursor(inputState.insertMode);
    inputState.keepTypeAhead = true;
    ReadInput();
    EditNewNameKey(name, column);
    if (lastKey.ch == key::kEscape) break;
    if (lastKey.ch != key::kEnter) continue;
    const std::string newName = CompactNewName(name);
    const int check = CheckNewFileName(newName);
    if (check == kNewFileCreated) {
      BuildCurrentFile(currentFile.drive, currentFile.directory, newName, currentFile.extension);
      RememberNewName(newName);
      HideCursor();
      return true;
    }
    message = FileMessage(check);
    MiddleBeep();
  }
  HideCursor();
  return false;
}

// The file was written behind the program's back since it was loaded: saving over it would
// lose what was written there, so the save goes under a new name or not at all (Cancel: 3).
void OfferNewName() {
  ClearAndForget();
  Title();
  WriteAt(kMessageColumn, 7, "CHANGED ON DISK SINCE IT WAS LOADED");
  Normal();
  WriteAt(kMessageColumn, 9, LineWithPath("", currentFile.fullPath));
  WriteAt(kMessageColumn, 10, "has been written by another program meanwhile: saving");
  WriteAt(kMessageColumn, 11, "over it would lose what that program wrote.");
  HighBeep();
  messages.choice = 1;
  ChoicePrompt(20, 15, "New name", "Cancel", "");
  if (messages.choice != 1 || !ReadNewName()) messages.choice = 3;
}

[[noreturn]] void ReportSaveFailure(std::string_view reason = "") {
  dataFileChannel.Abandon();
  ClearAndForget();
  WriteAt(kMessageColumn, 13, LineWithPath("Serious failure writing to ", currentFile.fullPath));
  WriteAt(10, 14, reason);
  WriteAt(10, 15, "Nothing was saved: the file is as it was before.");
  GotoXY(1, 16);
  FatalStop();
}

}  // namespace

void SaveDialog() {
  ClearAndForget();
  RunScreenScript("savecommon");
  WriteAt(22, 5, ShownFileName());
  Title();
  WriteAt(20, 16, "LOG OF UPDATES");
  Normal();
  DrawCounters();
  MiddleBeep();
  messages.choice = 1;
  ChoicePrompt(20, 12, "Save", "Abandon", "Cancel");
  if (messages.choice == 1 && ChangedSinceLoaded()) OfferNewName();
  if (messages.choice == 1) OpenForSaving();
  ClearAndForget();
}

void OpenForSaving() {
  ClearScreen();
  WriteAt(1, 10, "  Saving changes to " + ShownFileName());
  Pause(300);
  while (dataFileChannel.Create(currentFile.fullPath) != platform::kDosOk)
    if (!ReportCannotUpdate(currentFile.fullPath)) FatalStop();  // as a failed save ends
}

void WriteSavedLine(std::string_view line) {
  if (dataFileChannel.WriteLine(line) != platform::kDosOk) ReportSaveFailure();
}

void RefuseSavedFile(std::string_view reason) { ReportSaveFailure(reason); }

// The new file takes over the hold, so that no other program finds the name free in between.
void CloseSavedFile() {
  if (dataFileChannel.Close(&loadedFile.lock) != platform::kDosOk) ReportSaveFailure();
  TakeSavedFile(currentFile.fullPath);
}
