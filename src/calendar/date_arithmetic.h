#pragma once
// The date calculator's arithmetic: the days between two dates, the date a number of days
// on from another, and the years, months and days from one date to a later one.

#include <cstdint>

#include "calendar/calendar_tables.h"

// The days from `from` to `to`: negative when `to` comes first.
int32_t DaysBetween(const CalendarDate& from, const CalendarDate& to);

// The date `days` on from `from` (back, for a negative count); false, and `date` untouched,
// when it falls outside 1800-2099. The sum is an int64_t, so no int32_t count overflows it.
[[nodiscard]] bool DatePlusDays(const CalendarDate& from, int64_t days, CalendarDate& date);

struct DateSpan {
  int16_t years = 0;
  uint8_t months = 0, days = 0;
};
// From `earlier` to `later`, which must not come first; a short day borrows the length of
// the earlier date's month, so 31 January to 1 March is 1 month and 1 day.
DateSpan SpanBetween(const CalendarDate& earlier, const CalendarDate& later);
