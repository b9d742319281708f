#pragma once
// The events table as an iCalendar file through libical: one VEVENT per active event with its
// rule as an RRULE or its dates as RDATEs, and what it notes for the way back (ics_import.h).

#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"

typedef struct icalcomponent_impl icalcomponent;
struct icaltimetype;

// The calendar of the table's active events, lines ended by CR LF. notes: one line for each
// event left out, with why.
std::string ExportCalendar(const EventTable& table, std::vector<std::string>& notes);

// What the export and the import share: the lines only this program writes, to read back.
inline constexpr const char* kRuleProperty = "X-VESPRA-RULE";
inline constexpr const char* kCategoryProperty = "X-VESPRA-CATEGORY";
// The category's name for CATEGORIES: "Event - Miscellaneous".
std::string CategoryLabel(int code);
// The date of a libical time, as it stands.
CalendarDate DateOf(const icaltimetype& time);

struct IcalFree {
  void operator()(icalcomponent* component) const;
};
using Component = std::unique_ptr<icalcomponent, IcalFree>;
