#include "files/update_log.h"

#include "platform/program_state.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

UpdateLog updateLog;
VESPRA_STATE(updateLog);

namespace {

void Mark(const char* label, int count) {
  WriteText(label);
  WriteText("(");
  if (count != 0) {
    NormalBlink();
    WriteText("x");
    Dim();
  } else {
    WriteText(" ");
  }
  WriteText(") ");
}

}  // namespace

void DrawLogLine() {
  Dim();
  Mark("   Log: adds", updateLog.adds);
  Mark("chgs", updateLog.changes + updateLog.activations + updateLog.deactivations);
  Mark("dels", updateLog.deletes);
  Mark("moves", updateLog.moves);
  Normal();
  ClearEol();
}

void DrawListStatusRow(int row, int lastWindowRow, int current, int count, int limit) {
  GotoXY(1, row);
  Normal();
  WriteText("    ");
  MoreIndicator(lastWindowRow, count);
  EntryCounter(current, count, limit);
  DrawLogLine();
  ClearLineFrom(1, row + 1);
}
