#pragma once
// The date and time fields of the entry screens: the keys of a date part or a time and the
// full-screen pickers behind F2 (decades and years, months, a month's calendar; hours, then
// minutes), on the two date slots and the two time slots of the working record.
//
// A screen calls the field key after it read a key and, while a picker is open, the matching
// draw before its next read instead of drawing itself; while a picker is open the screen
// leaves its own help panel alone: F1 (or "/", "\") opens the picker's own list, Enter and
// Escape close the picker.

#include <cstdint>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"
#include "toolkit/date_keys.h"

enum class TimeMode : uint8_t { kHour, kMinute };

struct DateEntryState {
  bool yearOpen = false, monthOpen = false, dayOpen = false, timeOpen = false;
  bool pickerOpen = false;  // any of the four
  CalendarDate savedDate;   // put back by Escape in a date picker
  ClockTime savedTime;      // put back by Escape in the hour grid, then in the minute grid
  int16_t firstDecade = 1;  // the year picker's window
  TimeMode timeMode = TimeMode::kHour;
  bool redrawAll = true;      // the picker's fixed parts are due (on opening, after its help)
  int8_t shownMinute = -1;    // the minute grid's highlighted cell as last drawn
  bool midnightRefused = false;  // the last minute move was turned from 00:00 into 00:01
};
extern DateEntryState dateEntry;

// Closes all four pickers; a screen calls it when it starts.
void ResetPickers();

// LastKey applied to the part of date slot 1 or 2: inline, or in the picker that is open.
// F2 (also both mouse buttons) opens the part's picker. A key the picker used is cleared.
void DateFieldKey(int slot, DatePart part);
// Draws the open date picker of the slot: the decades, the months or the month's calendar,
// or the picker's help list while that is open.
void DrawDatePicker(int slot);

// LastKey applied to time slot 1 or 2: inline, or in the time picker (F2 opens it).
void TimeFieldKey(int slot);
// Draws the open time picker (the time, the hour or the minute grid, its scripts), or its
// help list; nothing while it is closed.
void DrawTimeEntry(int slot);

// The month calendar of the day picker, without its tag and legend (the month view draws it
// too): the month's name and year, the weekday heading and the 37 cells, the date's day
// Selected and today blinking.
void DrawDayGrid(const CalendarDate& date);
