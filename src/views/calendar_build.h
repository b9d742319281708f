#pragma once
// The month's occurrences, day by day in order of time: what the month view and the month
// printout show. Rebuilt from scratch whenever the month or an event changes.

#include <cstdint>
#include <string>

constexpr int kMaxPerDay = 50;

struct MonthCalendar {
  int16_t year = 0;
  uint8_t month = 0;
  uint8_t firstWeekday = 1;
  uint8_t monthLength = 31;
  int32_t monthStartKey = 0, monthEndKey = 0;
  // Indexed by day 1..31 and entry 1..50; index 0 is unused.
  int16_t dayCount[32] = {};
  int16_t timedCount[32] = {};  // the timed entries come first after sorting
  int16_t dayEvents[32][kMaxPerDay + 1] = {};  // EventTable rows in display order
  int16_t overlapDepth[32][kMaxPerDay + 1] = {};  // earlier entries still running at the start
};
extern MonthCalendar monthCalendar;

// Builds the month of date slot 1 of the working record behind "Building Calendar....".
void BuildMonthCalendar();
// The build itself, for any month of 1800-2099.
void FillMonthCalendar(int year, int month);

// The lines of the month printout's event list, without their line ends: a day's heading
// (" --- Tue. Sep  6, 1994 --- ") and an entry (20 blanks, description, blank, time range).
std::string ListHeading(int day);
std::string ListEntry(int day, int entry);
// What closes the month printout's event list, its line ends included.
constexpr const char* kEndOfList = "\r\n     *** end of list ***\r\n";
