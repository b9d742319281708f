#pragma once
// Lines of an events file written out by hand for the tests, field by field as the file
// holds them, so that a table can be set up without the program's own line writer.

#include <cstdio>
#include <string>

#include "calendar/event_record.h"

namespace harness {

struct EventFields {
  int kind = 1;  // 1 user, 2 active standard, 3 inactive standard
  CalendarDate date{1994, 9, 6}, close{1994, 9, 6};
  ClockTime start{0, 1}, end{0, 1};
  int frequency = 1;
  const char* description = "Event";
  int plusDays = 0;
  int category = 5;
};

inline std::string EventFileLine(const EventFields& e) {
  char text[160];  // room for any numbers
  std::snprintf(text, sizeof text, "%d %4d %2d %2d %4d %2d %2d %2d %2d %2d %2d %-30s %2d %2d %2d", e.kind,
                e.date.year, e.date.month, e.date.day, e.close.year, e.close.month, e.close.day, e.start.hour,
                e.start.minute, e.end.hour, e.end.minute, e.description, e.frequency, e.category, e.plusDays);
  return text;
}

}  // namespace harness
