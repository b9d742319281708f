#pragma once
// The month's occurrences, day by day in order of time: what the month view and the month
// printout show. Rebuilt from scratch whenever the month or an event changes.

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "calendar/recurrence.h"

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
// Builds the month of the table, for any month of 1800-2099, into `calendar`.
void FillMonthCalendar(const EventTable& table, int year, int month, MonthCalendar& calendar);

// Months built one after the other, as FillMonthCalendar builds each: every row walked once
// over the whole run, its next occurrence kept from one month for the next.
struct MonthRun {
  int year = 0, month = 0;  // the month that the next FillNextMonth builds
  int32_t startKey = 0, lastKey = 0;  // the run's first and last day
  std::vector<RecurrenceCursor> cursors;  // by row
  std::vector<int32_t> nextKeys;  // by row: its next occurrence in the run, or past the run
};
// The run from the month of `first` to the month of `last` (their days are not used), on the
// table as it stands: the table must not change while the run goes on.
MonthRun StartMonthRun(const EventTable& table, CalendarDate first, CalendarDate last);
// Builds the run's next month into `calendar`, from the table the run started on.
void FillNextMonth(const EventTable& table, MonthRun& run, MonthCalendar& calendar);

// The lines of the month printout's event list, without their line ends: a day's heading
// (" --- Tue. Sep  6, 1994 --- ") and an entry (20 blanks, description, blank, time range).
std::string ListHeading(const MonthCalendar& calendar, int day);
std::string ListEntry(const EventTable& table, const MonthCalendar& calendar, int day, int entry);
// What closes the month printout's event list, its line ends included.
constexpr const char* kEndOfList = "\r\n     *** end of list ***\r\n";
