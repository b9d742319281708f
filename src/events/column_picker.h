#pragma once
// What the frequency and the category pickers share: entries in two columns that the grid keys
// run down, only the old and the new highlighted entries redrawn after the first drawing, and
// a list of the picker's keys behind F1 (or "/", "\\", as in the date and time pickers).

#include <cstdint>
#include <string>
#include <string_view>

struct ColumnPicker {
  std::string_view screenCode;
  int rows;      // entries in each column
  int firstRow;  // the row of the first entry of a column
  std::string (*entryText)(int entry);  // 30 characters
};

// LastKey on the open picker's help list: F1, "/" or "\\" opens it; true while the list uses
// the key.
bool ColumnPickerHelpKey(const ColumnPicker& picker);
// The tag and the entries, the chosen one Selected; previous is the entry highlighted at the
// last drawing, 0 for none (all are drawn). While the help list is open it is drawn instead,
// false is answered, and the whole picker is due again afterwards.
bool DrawColumnPicker(const ColumnPicker& picker, int chosen, int& previous);
// The grid keys of LastKey, repeat-count times; a value outside the grid stays until a move.
void MoveInColumns(const ColumnPicker& picker, uint8_t& chosen);
