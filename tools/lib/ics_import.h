#pragma once
// The VEVENTs of a calendar as user events: each series in the local time of one zone, its
// exceptions, moved instances and re-sent versions applied, covered with as few rows as the
// 38 frequency rules give, and every date not taken reported.

#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"
#include "lib/ics_zones.h"

struct ImportResult {
  bool calendar = false;  // false: the text is no iCalendar, nothing was done
  int added = 0;          // rows added to the table
  int events = 0;         // VEVENTs read
  int taken = 0;          // VEVENTs added, whole or some of their dates
  std::vector<std::string> notes;  // a warning or an event (or some of its dates) not taken, with why
};
// Adds the calendar's VEVENTs to the table as user events, after the user events it holds,
// their times in the local zone; today places the pestering rows of the table read again.
ImportResult ImportCalendar(EventTable& table, const std::string& text, const Today& today, const LocalZone& zone);
