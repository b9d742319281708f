#include "lib/remind_time.h"

#include <chrono>
#include <ctime>

namespace {

// A zone puts its clock forward by an hour, rarely by a whole day (a date-line change): two
// days of minutes bound the search for the first minute after a gap.
constexpr int kLongestGapMinutes = 2 * 1440;

// The fields of a minute counted from 1970-01-01 00:00 on a clock without a zone.
std::tm FieldsOfMinute(int64_t minute) {
  const time_t seconds = minute * 60;
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}

bool SameMinute(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
         a.tm_min == b.tm_min;
}

// The earliest instant whose local reading is the minute; false where the clock skips it.
// mktime is asked with summer time, without and undecided, and each answer is read back, since
// it answers a minute that does not exist, or the wrong one of two, with a neighbour.
bool EarliestReading(const std::tm& minute, Instant& earliest) {
  bool found = false;
  for (int summer : {1, 0, -1}) {
    std::tm asked = minute;
    asked.tm_isdst = summer;
    const time_t made = mktime(&asked);
    std::tm back{};
    if (localtime_r(&made, &back) == nullptr || !SameMinute(back, minute)) continue;
    if (!found || made < earliest) earliest = made;
    found = true;
  }
  return found;
}

}  // namespace

WallTime WallOfInstant(Instant instant) {
  const time_t seconds = instant;
  std::tm local{};
  localtime_r(&seconds, &local);
  return {{static_cast<int16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
           static_cast<uint8_t>(local.tm_mday)},
          local.tm_hour * 60 + local.tm_min,
          local.tm_sec};
}

Instant InstantOfWall(const CalendarDate& date, int minuteOfDay) {
  using namespace std::chrono;
  const sys_days day{year{date.year} / month{date.month} / std::chrono::day{date.day}};
  const int64_t minute = int64_t{day.time_since_epoch().count()} * 1440 + minuteOfDay;
  Instant instant = 0;
  for (int later = 0; later <= kLongestGapMinutes; ++later)
    if (EarliestReading(FieldsOfMinute(minute + later), instant)) return instant;
  return minute * 60;  // no zone skips that long: read the minute as UTC
}

LocalDay::LocalDay(const CalendarDate& date) : date_(date), midnight_(InstantOfWall(date, 0)) {
  using namespace std::chrono;
  const year_month_day next{sys_days{year{date.year} / month{date.month} / day{date.day}} + days{1}};
  const CalendarDate nextDate{static_cast<int16_t>(int{next.year()}), static_cast<uint8_t>(unsigned{next.month()}),
                              static_cast<uint8_t>(unsigned{next.day()})};
  const WallTime midnight = WallOfInstant(midnight_);
  regular_ = InstantOfWall(nextDate, 0) - midnight_ == 86400 && midnight.minuteOfDay == 0 && midnight.date.day == date.day;
}
