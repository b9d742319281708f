#pragma once
// The events table as an iCalendar file through libical: one VEVENT per active event with its
// rule as an RRULE or its dates as RDATEs, and what it notes for the way back (ics_import.h).

#include <memory>
#include <string>
#include <string_view>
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
// The category an X-VESPRA-CATEGORY value names by its number, 0 where it names none the import
// takes: PESTER is never taken, it would move the event to today.
int NotedCategory(std::string_view number);
// The date of a libical time, as it stands.
CalendarDate DateOf(const icaltimetype& time);

struct IcalFree {
  void operator()(icalcomponent* component) const;
};
using Component = std::unique_ptr<icalcomponent, IcalFree>;
