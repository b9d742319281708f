#pragma once
// The events table as an iCalendar file and back, through libical: one VEVENT per active
// event with its rule as an RRULE or its dates as RDATEs; and the VEVENTs of a calendar as
// user events, each one rule where a rule gives exactly its dates, else one "Once" event a date.

#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"

typedef struct icalcomponent_impl icalcomponent;

// The calendar of the table's active events, lines ended by CR LF. notes: one line for each
// event left out, with why.
std::string ExportCalendar(const EventTable& table, std::vector<std::string>& notes);

// The dates of a VEVENT up to 2099: its start, its RRULEs' and RDATEs', without its EXDATEs,
// in order and each once.
std::vector<CalendarDate> ExpandEvent(icalcomponent* event);

struct ImportResult {
  bool calendar = false;  // false: the text is no iCalendar, nothing was done
  int added = 0;          // rows added to the table
  int events = 0;         // VEVENTs read
  int taken = 0;          // VEVENTs added, whole or some of their dates
  std::vector<std::string> notes;  // a warning or an event (or some of its dates) not taken, with why
};
// Adds the calendar's VEVENTs to the table as user events, after the user events it holds;
// today places the pestering rows of the table read again.
ImportResult ImportCalendar(EventTable& table, const std::string& text, const Today& today);
