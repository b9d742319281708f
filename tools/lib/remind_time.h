#pragma once
// The local wall clock of the process's zone (TZ, as localtime_r and mktime read it) against
// the instants that the timer and the system clock count in.

#include <cstdint>

#include "calendar/calendar_tables.h"

using Instant = int64_t;  // seconds since 1970-01-01 00:00 UTC

struct WallTime {
  CalendarDate date;
  int minuteOfDay = 0, second = 0;
};

WallTime WallOfInstant(Instant instant);

// The instant at which the local clock shows the minute of the day (0..1439): the first of the
// two where the clock is put back and the minute comes twice; where it is put forward over
// the minute, the first minute the clock shows after it.
Instant InstantOfWall(const CalendarDate& date, int minuteOfDay);

// The instants of one local day's minutes: on a day that the clock keeps 24 hours long, its
// midnight plus the minutes, without asking the zone for each (mktime looks at the zone file
// at every call when TZ is unset: measured on 500 events, a wake-up took 7 ms, now 0.4 ms).
class LocalDay {
 public:
  explicit LocalDay(const CalendarDate& date);
  Instant At(int minuteOfDay) const {
    return regular_ ? midnight_ + int64_t{minuteOfDay} * 60 : InstantOfWall(date_, minuteOfDay);
  }

 private:
  CalendarDate date_;
  Instant midnight_;
  bool regular_;  // its midnight exists and the next one comes 24 hours later
};
