#pragma once
// The entry editor: one name/address entry or note, its 17 lines typed and changed through
// the text editor, with the labels of its kind, accepted with Enter on an "Action:" row or
// F10, left with Escape after a question when something would be lost.

#include <cstdint>

#include "names/entry_table.h"

enum class EntryEditMode { kAdd, kChange };

struct EntryEditorState {
  EntryEditMode mode = EntryEditMode::kChange;
  EntryLines shown;       // the buffer as it was drawn, so that only changed lines are drawn again
  int row = 1;            // 0 and 18 are the "Action:" rows, 1..17 the lines
  int column = 1;         // 1..65
  bool done = false;
  bool fullRedraw = true;
  bool showMatches = false;
  int labelsRow = -1;     // the row and case the labels were drawn for
  bool labelsUpper = false;
  bool scriptsOnTextRow = false;  // which key legend the scripts last drew
  bool stored = false;
};
extern EntryEditorState entryEditor;

// Runs the editor on entryTable.editBuffer, which the list filled: blank for an add, the
// current entry for a change. An accepted change is stored into the current entry; an
// accepted add that is not blank goes in after it through the list's InsertEntryAfterCurrent().
// True when something was stored.
bool EditEntry(EntryEditMode mode);
