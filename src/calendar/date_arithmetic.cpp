#include "calendar/date_arithmetic.h"

int32_t DaysBetween(const CalendarDate& from, const CalendarDate& to) {
  return DayNumberOf(to.year, to.month, to.day) - DayNumberOf(from.year, from.month, from.day);
}

bool DatePlusDays(const CalendarDate& from, int64_t days, CalendarDate& date) {
  const int64_t to = int64_t{DayNumberOf(from.year, from.month, from.day)} + days;
  return to >= 1 && to <= MaxDayNumber && DateOfDayNumber(static_cast<int32_t>(to), date);
}

DateSpan SpanBetween(const CalendarDate& earlier, const CalendarDate& later) {
  const int length = DescribeDate(earlier).monthLength;
  int year = later.year, month = later.month, day = later.day;
  if (day < earlier.day) {
    day += length;
    --month;
  }
  if (month < earlier.month) {
    month += 12;
    --year;
  }
  return {static_cast<int16_t>(year - earlier.year), static_cast<uint8_t>(month - earlier.month),
          static_cast<uint8_t>(day - earlier.day)};
}
