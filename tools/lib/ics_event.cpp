#include "lib/ics_event.h"

#include <libical/ical.h>

#include <memory>

#include "lib/ics_calendar.h"
#include "lib/ics_import.h"

namespace {

std::vector<std::string> StandardLines(const EventTable& standard) {
  std::vector<std::string> lines;
  for (int row = standard.firstStandard; row >= 1 && row <= standard.count; ++row) lines.push_back(EventLine(standard, row));
  return lines;
}

std::string IcalText(icalcomponent* calendar) {
  char* text = icalcomponent_as_ical_string_r(calendar);
  std::string out(text);
  icalmemory_free_buffer(text);
  return out;
}

}  // namespace

EventTable StandardEventsOf(const EventTable& table) {
  EventTable standard = table;
  const int users = table.userCount;
  for (int row = table.firstStandard; row >= 1 && row <= table.count; ++row) CopyRow(standard, row, row - users);
  standard.count = static_cast<int16_t>(table.count - users);
  standard.firstUser = standard.userCount = 0;
  standard.firstStandard = 1;
  return standard;
}

std::string EventCalendar(const std::string& line, const std::string& uid, const EventTable& standard,
                          const Today& today, std::string& note) {
  std::vector<std::string> lines = {line};
  const std::vector<std::string> rest = StandardLines(standard);
  lines.insert(lines.end(), rest.begin(), rest.end());
  auto table = std::make_unique<EventTable>();
  if (ParseEventLines(*table, lines, today).check != EventsFileCheck::kUsable) {
    note = "not an events-file line";
    return "";
  }
  table->count = 1;  // the line alone: the export writes every active row
  std::vector<std::string> notes;
  const Component calendar(icalparser_parse_string(ExportCalendar(*table, notes).c_str()));
  icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) : nullptr;
  if (event == nullptr) {
    note = notes.empty() ? "left out by the export" : notes.front();
    return "";
  }
  icalcomponent_set_uid(event, uid.c_str());
  return IcalText(calendar.get());
}

MappedEvent MapResource(const std::string& calendarData, const EventTable& standard, const Today& today,
                        const LocalZone& zone) {
  MappedEvent mapped;
  {
    const Component calendar(icalparser_parse_string(calendarData.c_str()));
    icalcomponent* event = calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) : nullptr;
    if (event != nullptr && icalcomponent_get_uid(event) != nullptr) mapped.uid = icalcomponent_get_uid(event);
  }
  auto table = std::make_unique<EventTable>(standard);
  const ImportResult result = ImportCalendar(*table, calendarData, today, zone);
  mapped.notes = result.notes;
  if (!result.calendar) mapped.notes.push_back("not an iCalendar resource");
  for (int row = 1; row <= result.added && row < table->firstStandard; ++row) mapped.lines.push_back(EventLine(*table, row));
  mapped.exact = mapped.lines.size() == 1 && mapped.notes.empty();
  return mapped;
}
