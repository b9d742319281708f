#include "lib/ics_calendar.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "lib/event_occurrences.h"
#include "lib/ics_rules.h"
#include "lib/line_uid.h"
#include "platform/cp437.h"

void IcalFree::operator()(icalcomponent* component) const { icalcomponent_free(component); }

// libical 3.0 writes a comma in CATEGORIES unescaped, which any reader takes for a second
// category: "Event, Miscellaneous" is written "Event - Miscellaneous".
std::string CategoryLabel(int code) {
  std::string name = CategoryName(code);
  for (size_t comma; (comma = name.find(',')) != std::string::npos;) name.replace(comma, 1, " -");
  return name;
}

int NotedCategory(std::string_view number) {
  if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  const int code = number.size() == 1 ? number[0] - '0' : (number[0] - '0') * 10 + (number[1] - '0');
  return IsCategory(code) && code != kPesterCategory ? code : 0;
}

CalendarDate DateOf(const icaltimetype& t) {
  return {static_cast<int16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day)};
}

namespace {

constexpr CalendarDate kLastDay{kLastYear, 12, 31};

icaltimetype IcalDay(const CalendarDate& date, std::optional<ClockTime> time) {
  icaltimetype t = icaltime_null_time();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  if (time) {
    t.hour = time->hour;
    t.minute = time->minute;
  } else {
    t.is_date = 1;
  }
  return t;
}

void AddProperty(icalcomponent* event, icalproperty* property) { icalcomponent_add_property(event, property); }

void AddX(icalcomponent* event, const char* name, const std::string& value) {
  icalproperty* property = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(property, name);
  AddProperty(event, property);
}

// DTSTART, and DTEND where the event has an end: the next day for a day without a time, the
// end time of a span; an instant has none, its end is its start.
void AddTimes(icalcomponent* event, const EventTable& t, int row, const CalendarDate& first) {
  const TimeKind kind = TimeKindOf(StartOf(t, row), EndOf(t, row));
  if (kind == TimeKind::kNoTime) {
    AddProperty(event, icalproperty_new_dtstart(IcalDay(first, std::nullopt)));
    AddProperty(event, icalproperty_new_dtend(icaltime_add(IcalDay(first, std::nullopt), icaldurationtype_from_int(86400))));
    return;
  }
  AddProperty(event, icalproperty_new_dtstart(IcalDay(first, StartOf(t, row))));
  const int start = StartOf(t, row).hour * 60 + StartOf(t, row).minute, end = EndOf(t, row).hour * 60 + EndOf(t, row).minute;
  if (end > start) AddProperty(event, icalproperty_new_dtend(IcalDay(first, EndOf(t, row))));
}

icalcomponent* EventComponent(const EventTable& t, int row, const std::vector<CalendarDate>& dates,
                              const std::string& uid) {
  icalcomponent* event = icalcomponent_new_vevent();
  AddProperty(event, icalproperty_new_uid(uid.c_str()));
  AddProperty(event, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
  AddTimes(event, t, row, dates.front());
  AddProperty(event, icalproperty_new_summary(GlyphText(TrimmedText(DescriptionOf(t, row))).c_str()));
  AddProperty(event, icalproperty_new_categories(CategoryLabel(t.category[row]).c_str()));
  const std::optional<ClockTime> time =
      TimeKindOf(StartOf(t, row), EndOf(t, row)) == TimeKind::kNoTime ? std::nullopt : std::optional(StartOf(t, row));
  if (const std::optional<RecurrenceRule> rule = RuleOfEvent(RecurrenceOf(t, row))) {
    const CalendarDate close = DateKeyOf(CloseDateOf(t, row)) < DateKeyOf(kLastDay) ? CloseDateOf(t, row) : kLastDay;
    const char* until = icaltime_as_ical_string(IcalDay(close, time.has_value() ? std::optional(ClockTime{23, 59}) : std::nullopt));
    AddProperty(event, icalproperty_new_rrule(icalrecurrencetype_from_string((RuleText(*rule) + ";UNTIL=" + until).c_str())));
  } else {
    for (size_t i = 1; i < dates.size(); ++i) {
      icaldatetimeperiodtype rdate{};
      rdate.time = IcalDay(dates[i], time);
      rdate.period = icalperiodtype_null_period();
      AddProperty(event, icalproperty_new_rdate(rdate));
    }
  }
  char rule[96];
  std::snprintf(rule, sizeof rule, "FREQUENCY=%d;PLUS=%d;DATE=%08d;CLOSE=%08d", t.frequency[row], t.plusDays[row],
                DateKeyOf(EventDateOf(t, row)), DateKeyOf(CloseDateOf(t, row)));
  AddX(event, kRuleProperty, rule);
  AddX(event, kCategoryProperty, std::to_string(t.category[row]));
  return event;
}

}  // namespace

std::string ExportCalendar(const EventTable& t, std::vector<std::string>& notes) {
  Component calendar(icalcomponent_new_vcalendar());
  AddProperty(calendar.get(), icalproperty_new_version("2.0"));
  AddProperty(calendar.get(), icalproperty_new_prodid("-//Vespra//vespra-ics//EN"));
  std::map<std::string, int> seen;  // two equal lines (or two of one hash) get two UIDs
  for (int row = 1; row <= t.count; ++row) {
    if (t.kind[row] == kInactiveStandard) continue;
    if (!DatesAndTimesExist(t, row)) {
      notes.push_back(NonexistentRowNote(t, row) + ", left out");
      continue;
    }
    const std::vector<CalendarDate> dates = OccurrencesOfRow(t, row);
    if (dates.empty()) {
      notes.push_back(RowName(t, row) + ": never occurs, left out");
      continue;
    }
    const std::string line = EventLine(t, row), first = LineUid(line, 1);
    const int repeat = ++seen[first];
    const std::string uid = repeat == 1 ? first : LineUid(line, repeat);
    icalcomponent_add_component(calendar.get(), EventComponent(t, row, dates, uid));
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string out(text);
  icalmemory_free_buffer(text);
  return out;
}
