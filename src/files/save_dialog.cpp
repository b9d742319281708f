#include "files/save_dialog.h"

#include <string>

#include "files/current_file.h"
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

[[noreturn]] void ReportSaveFailure() {
  dataFileChannel.Abandon();
  ClearAndForget();
  WriteAt(kMessageColumn, 13, LineWithPath("Serious failure writing to ", currentFile.fullPath));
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

void CloseSavedFile() {
  if (dataFileChannel.Close() != platform::kDosOk) ReportSaveFailure();
}
