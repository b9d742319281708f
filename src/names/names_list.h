#pragma once
// The names and notes list "NMNT": the open name/address book or notes file in a scrolling
// window, the highlighted entry's lines under it, and the commands that move, add, change,
// delete, search and print entries. Leaving with unsaved changes goes through the save dialog.

#include <cstdint>

#include "scripts/list_button_bar.h"

struct NamesListState {
  uint8_t height = 10;  // kept for the whole run, 5..16
  int16_t previousCurrent = 0, previousTop = 0;
  bool fullRedraw = true;
  bool foundShown = false;  // a search found the current entry: its row blinks once
  ListButtonBar bar;
  int64_t freeBytes = 0;  // the drive's free space, measured when the list opens
};
extern NamesListState namesList;

// Runs the list of the loaded entryTable until Escape.
void NamesNotesList();

// The insertion of an accepted add: the edit buffer becomes a new entry right after the
// highlighted one, which becomes current; the window follows it down by one, and the add is
// counted and its size taken off the space left.
void InsertEntryAfterCurrent();
