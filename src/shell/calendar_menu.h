#pragma once
// The calendar feature of the main menu's "C": the events file is chosen and loaded, the
// calendar menu "CFMN" opens the month and year views, the events list and the date
// calculator, and leaving it with changes runs the save dialog.

#include "toolkit/machine.h"

struct CalendarMenuState {
  DiskSpaceFigures diskSpace;  // of the open file's drive
};
extern CalendarMenuState calendarMenu;

// Returns to the main menu with the screen cleared.
void OpenCalendar();
