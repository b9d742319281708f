#pragma once
// The add/change screen "ADCH": every field of the working record at once, thirteen fields
// with their widgets and pickers, the "Changed" marks, and the checks before an update is
// stored. A standard event is only shown.

#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"
#include "events/event_checks.h"
#include "events/event_commands.h"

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

// The change marks against the starting values; true when nothing has changed.
bool CompareWithStart();
// Stores an accepted update: a change only when something changed, an add always.
void StoreUpdate();
