#pragma once
// The events list "UPDT" of the calendar menu's "L": every row of the events table in a
// scrolling window, the highlighted event in full under it, and the commands that move, add,
// change, delete, search, activate and deactivate events.

#include <cstdint>
#include <string_view>

#include "scripts/list_button_bar.h"

struct EventsListState {
  int16_t current = 1, top = 1;  // both start at 1 on every visit
  uint8_t height = 10;           // kept for the whole run, 5..16
  int16_t previousCurrent = 0, previousTop = 0;
  bool fullRedraw = true;
  bool findFieldShown = false;  // a search drew the field; the next drawing leaves it
  ListButtonBar bar;            // the click mode is its selected button, 1 left or 2 right
  int hitFirst = 0, hitLast = 0;  // the search hit to mark in the highlighted description
  // The row last added or changed, 0 after a delete, an activation or a deactivation.
  int16_t lastUpdatedRow = 0;
  int64_t freeBytes = 0;  // on the file's drive, measured on entry and kept by adds and deletes
};
extern EventsListState eventsList;

void RunEventsList();

// "USER EVENT ", "ACTIVE STANDARD EVENT " or "INACTIVE STANDARD EVENT ".
std::string_view KindName(uint8_t kind);

// The insertion of an accepted add: the working record becomes a new row right after `row`,
// the block counts grow, the free space drops by one line, and the add is counted and marked
// as the last update. The list's highlight goes onto the new row, its window following;
// returns the new row.
int InsertEventAfter(int row);
