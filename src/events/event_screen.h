#pragma once
// The add/change screen "ADCH": every field of the working record at once, thirteen fields
// with their widgets and pickers, the "Changed" marks, and the checks before an update is
// stored. A standard event is only shown.

#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"
#include "events/event_checks.h"

enum class EditMode { kAdd, kChange };
// What an add starts from: a copy of the list's highlighted row, or the month view's blank
// event on its selected day; each has a title of its own.
enum class AddModel { kHighlightedRow, kBlankDay };

struct EventScreenState {
  EditMode mode = EditMode::kChange;
  AddModel model = AddModel::kHighlightedRow;
  int row = 0;    // the row changed, or the model of an add until it is put in as a new row
  int field = 1;  // the focus, 0..12
  bool done = false;
  bool stored = false;
  int descriptionColumn = 1;
  // The starting values that the "Changed" marks compare with.
  CalendarDate startEventDate, startCloseDate;
  ClockTime startStart, startEnd;
  std::string startDescription, startFrequencyName;
  uint8_t startCategory = 0;
  std::string marks;  // "ccc cc ccc c c c" with a blank for every unchanged field
};
extern EventScreenState eventScreen;

// Runs the screen on `row`: a change loads the working record from it; an add starts from the
// working record its caller filled and, when accepted, is put in after `row` by the list's
// insertion. Returns the row now selected: the new row of an accepted add, otherwise `row`.
// A change that differs from the row is stored back into it; `stored` tells either update.
int EditEvent(EditMode mode, int row, AddModel model = AddModel::kHighlightedRow);

// The change marks against the starting values; true when nothing has changed.
bool CompareWithStart();
// Stores an accepted update: a change only when something changed, an add always.
void StoreUpdate();
