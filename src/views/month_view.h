#pragma once
// The month view "VCMT": the month's day grid with the category symbols of every day on the
// left, the selected day's events in time order with the highlighted one in full on the
// right, and the day's 24-hour time bar at the bottom. Events are added, changed, deleted
// and deactivated from here through the events screens, and the month is printed to a port
// or to "CPMONTH.PRT".

#include <cstdint>

#include "toolkit/date_keys.h"
#include "toolkit/widgets.h"

struct MonthViewState {
  Side focus = Side::kLeft;  // the grid (left) or the day's list (right)
  int16_t listCursor = 1, listTop = 1;
  uint8_t listHeight = 12;  // kept for the whole run, 5..18
  int16_t selectedEvent = 0;  // the row under the list cursor, 0 on an empty day
  bool redraw = true;         // the frame and every day's category line are due
  int16_t previousYear = 0;   // the date of the previous pass; year 0 makes the first build
  uint8_t previousMonth = 0, previousDay = 0;
  uint8_t categoryLineDay = 0;  // the day whose category line follows the list window
  bool pickerWasOpen = false;
  DatePart dateKeysMode = DatePart::kMonth;  // the part of date slot 1 the date keys go to
  // The row an events command stored, for the list cursor to follow; 0 after a delete or a
  // deactivation (the day is built again, no row to follow), -1 when nothing changed.
  int16_t updatedRow = -1;
};
extern MonthViewState monthView;

// The view on date slot 1, until Escape (started through OpenCalendarView).
void RunMonthView();

// The month of date slot 1 through the print channel, lastKey being the print key: the
// calendar page and every day with events, or only the selected day's list.
void PrintMonth();
