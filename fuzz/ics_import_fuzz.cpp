// The iCalendar import, the whole way a calendar comes in: the intake, libical and the
// mapping onto rows, into a table that holds a user event and a standard one. Whatever the
// calendar holds, the table keeps within its bounds and its lines read back as they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/event_table.h"
#include "fuzz_input.h"
#include <libical/ical.h>

#include "lib/ics_import.h"
#include "lib/ics_intake.h"
#include "lib/ics_zones.h"

using fuzz::Check;

namespace {

const Today kToday{2024, 6, 15, 7, 3, 12, 0, 0};

// Two lines of a file the import adds to: the new rows go between them.
const std::vector<std::string> kBase = {
    "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0",
    "2 1994  1  1 2099 12 31  0  1  0  1 Standard                       13  8  0",
};

// A zone with daylight saving, so that times of other zones are converted; without the zone
// database, times as they stand.
const LocalZone& Zone() {
  static const LocalZone zone = [] {
    LocalZone found;
    std::string complaint;
    return FindLocalZone("Europe/Berlin", found, complaint) ? found : LocalZone{};
  }();
  return zone;
}

// What the intake hands libical is what libical reads: each group one calendar of its events.
void CheckIntake(std::string_view text) {
  const CalendarIntake intake = TakeInCalendar(text);
  size_t events = 0;
  for (const EventGroup& group : intake.groups) {
    icalcomponent* calendar = icalparser_parse_string(GroupCalendarText(intake, group).c_str());
    Check(calendar && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT);
    Check(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT) == static_cast<int>(group.events.size()));
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
      for (const std::string& error : ParseErrorsOf(event)) Check(error.find('\n') == std::string::npos);
    icalcomponent_free(calendar);
    events += group.events.size();
  }
  Check(static_cast<int>(events) <= intake.events);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckIntake(std::string_view(reinterpret_cast<const char*>(data), size));
  static EventTable table, again;  // 500 rows each: too large for the stack of every run
  Check(ParseEventLines(table, kBase, kToday).check == EventsFileCheck::kUsable);
  const ImportResult result = ImportCalendar(table, std::string(reinterpret_cast<const char*>(data), size), kToday, Zone());
  Check(result.taken <= result.events && result.added >= result.taken && result.added <= kMaxEvents - 2);
  Check(table.count == 2 + result.added);
  std::vector<std::string> lines;
  for (int row = 1; row <= table.count; ++row) {
    lines.push_back(EventLine(table, row));
    Check(lines.back().size() == kEventLineLength);
    for (const char byte : lines.back()) Check(LineCanHold(byte));
  }
  Check(lines.front() == kBase.front() && lines.back() == kBase.back());
  Check(ParseEventLines(again, lines, kToday).check == EventsFileCheck::kUsable);
  for (int row = 1; row <= again.count; ++row) Check(EventLine(again, row) == lines[row - 1]);
  return 0;
}
