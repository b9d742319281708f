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
