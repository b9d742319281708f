#pragma once
// One events-file line as one calendar resource and one calendar resource as its lines, for
// the sync: both through the calendar files' own mapping (ExportCalendar, ImportCalendar), so
// that a line travels to a server exactly as vespra-ics writes it and comes back as it reads it.

#include <string>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"
#include "lib/ics_zones.h"

// The standard events of a loaded table alone: the table a line is read into and a server's
// event is imported into.
EventTable StandardEventsOf(const EventTable& table);

// The calendar of one line as a single VEVENT with the UID given; "" with the reason in note
// where the export leaves the line out (its dates never occur, or do not exist).
std::string EventCalendar(const std::string& line, const std::string& uid, const EventTable& standard,
                          const Today& today, std::string& note);

// A server's resource as the import maps it. exact: one line that holds the event as it stands,
// nothing noted, so that a change of the line may be written back; else the lines are read-only.
struct MappedEvent {
  std::string uid;  // of its first VEVENT, "" where it has none
  std::vector<std::string> lines;
  bool exact = false;
  std::vector<std::string> notes;  // the import's reports
};
MappedEvent MapResource(const std::string& calendarData, const EventTable& standard, const Today& today,
                        const LocalZone& zone);
