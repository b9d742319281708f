#include "events/column_picker.h"

#include "scripts/help_panel.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

constexpr int kFirstColumn = 10, kSecondColumn = 43;

void DrawEntry(const ColumnPicker& picker, int entry, int chosen) {
  if (entry == chosen) Selected();
  else Normal();
  const int column = entry <= picker.rows ? kFirstColumn : kSecondColumn;
  WriteAt(column, picker.firstRow + (entry - 1) % picker.rows, " " + picker.entryText(entry) + " ");
  Normal();
}

}  // namespace

bool ColumnPickerHelpKey(const ColumnPicker& picker) {
  if (helpPanel.helpGroup != 0) {
    HandleHelpKey(picker.screenCode, lastKey.repeat);
    return helpPanel.helpGroup != 0;
  }
  if (lastKey.code != key::kF1 && lastKey.ch != '/' && lastKey.ch != '\\') return false;
  OpenHelpPanel(picker.screenCode, 1);
  return true;
}

bool DrawColumnPicker(const ColumnPicker& picker, int chosen, int& previous) {
  helpPanel.screenCode = picker.screenCode;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(picker.screenCode);
    previous = 0;
    return false;
  }
  HideCursor();
  Normal();
  ScreenTag(picker.screenCode);
  for (int entry = 1; entry <= 2 * picker.rows; ++entry)
    if (previous == 0 || entry == previous || entry == chosen) DrawEntry(picker, entry, chosen);
  previous = chosen == 0 ? -1 : chosen;
  return true;
}

void MoveInColumns(const ColumnPicker& picker, uint8_t& chosen) {
  const int last = 2 * picker.rows;
  int cell = chosen >= 1 && chosen <= last ? chosen : 1;
  const int before = cell;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, cell, picker.rows, 2, GridLayout::kDown);
  if (cell != before) chosen = static_cast<uint8_t>(cell);
}
