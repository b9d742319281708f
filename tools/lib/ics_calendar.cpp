#include "lib/ics_calendar.h"

#include <libical/ical.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "calendar/event_table.h"
#include "lib/agenda_records.h"
#include "lib/event_occurrences.h"
#include "lib/ics_rules.h"
#include "platform/cp437.h"

namespace {

struct IcalFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, IcalFree>;

constexpr CalendarDate kLastDay{kLastYear, 12, 31};
constexpr const char* kRuleProperty = "X-VESPRA-RULE";  // what re-import needs beyond RFC 5545
constexpr const char* kCategoryProperty = "X-VESPRA-CATEGORY";

struct ByDay {
  bool operator()(const CalendarDate& a, const CalendarDate& b) const { return DateKeyOf(a) < DateKeyOf(b); }
};
using DateSet = std::set<CalendarDate, ByDay>;

// The category's name for CATEGORIES. libical 3.0 writes a comma there unescaped, which any
// reader takes for a second category: "Event, Miscellaneous" is written "Event - Miscellaneous".
std::string CategoryLabel(int code) {
  std::string name = CategoryName(code);
  for (size_t comma; (comma = name.find(',')) != std::string::npos;) name.replace(comma, 1, " -");
  return name;
}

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

CalendarDate DateOf(const icaltimetype& t) {
  return {static_cast<int16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day)};
}

// A name for the UID that changes with the event's content and nothing else.
std::string ContentHash(const std::string& line) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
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
  std::map<std::string, int> seen;  // two equal lines get two UIDs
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
    const std::string hash = ContentHash(EventLine(t, row));
    const int repeat = ++seen[hash];
    const std::string uid = hash + (repeat > 1 ? "-" + std::to_string(repeat) : "") + "@vespra";
    icalcomponent_add_component(calendar.get(), EventComponent(t, row, dates, uid));
  }
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string out(text);
  icalmemory_free_buffer(text);
  return out;
}

std::vector<CalendarDate> ExpandEvent(icalcomponent* event) {
  DateSet dates, excluded;
  const icaltimetype start = icalcomponent_get_dtstart(event);
  if (icaltime_is_null_time(start)) return {};
  dates.insert(DateOf(start));
  const icaltimetype last = IcalDay(kLastDay, ClockTime{23, 59});
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
    icalrecur_iterator* walk = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
    for (icaltimetype t = walk ? icalrecur_iterator_next(walk) : icaltime_null_time();
         !icaltime_is_null_time(t) && icaltime_compare_date_only(t, last) <= 0; t = icalrecur_iterator_next(walk))
      dates.insert(DateOf(t));
    if (walk) icalrecur_iterator_free(walk);
  }
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
    dates.insert(DateOf(icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time));
  }
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
    excluded.insert(DateOf(icalproperty_get_exdate(p)));
  std::vector<CalendarDate> out;
  for (const CalendarDate& d : dates)
    if (!excluded.count(d) && DateKeyOf(d) <= DateKeyOf(kLastDay)) out.push_back(d);
  return out;
}

namespace {

bool LooksLikeCalendar(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  std::string head(text.substr(first, 15));
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "BEGIN:VCALENDAR";
}

RecurrenceRule RuleOf(const icalrecurrencetype& r) {
  RecurrenceRule rule;
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE: rule.frequency = RuleFrequency::kDaily; break;
    case ICAL_WEEKLY_RECURRENCE: rule.frequency = RuleFrequency::kWeekly; break;
    case ICAL_MONTHLY_RECURRENCE: rule.frequency = RuleFrequency::kMonthly; break;
    case ICAL_YEARLY_RECURRENCE: rule.frequency = RuleFrequency::kYearly; break;
    default: rule.frequency = RuleFrequency::kOther;
  }
  rule.interval = r.interval;
  for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
    const int position = icalrecurrencetype_day_position(r.by_day[i]);
    rule.otherParts |= position < -1 || position > 4;
    rule.byDay.push_back({position, static_cast<int>(icalrecurrencetype_day_day_of_week(r.by_day[i]))});
  }
  for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && r.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
    rule.byMonthDay.push_back(r.by_month_day[i]);
  for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
    rule.otherParts |= icalrecurrencetype_month_is_leap(r.by_month[i]);
    rule.byMonth.push_back(icalrecurrencetype_month_month(r.by_month[i]));
  }
  rule.otherParts |= r.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX ||
                     r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
                     r.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX ||
                     (r.rscale && *r.rscale);
  return rule;
}

// A new user event before it becomes a line of the file.
struct NewEvent {
  CalendarDate date, close;
  ClockTime start, end;
  std::string description;  // 30 CP437 characters
  int frequency = kOnce, category = 5, plusDays = 0;
};

// The line as the file holds it, made by the table's own line writer on the row after the
// last, which the table does not count yet.
std::string LineOf(EventTable& t, const NewEvent& e) {
  const int row = t.count + 1;
  t.kind[row] = kUserEvent;
  t.eventYear[row] = e.date.year, t.eventMonth[row] = e.date.month, t.eventDay[row] = e.date.day;
  t.closeYear[row] = e.close.year, t.closeMonth[row] = e.close.month, t.closeDay[row] = e.close.day;
  t.startHour[row] = e.start.hour, t.startMinute[row] = e.start.minute;
  t.endHour[row] = e.end.hour, t.endMinute[row] = e.end.minute;
  std::copy_n(e.description.data(), kDescriptionWidth, t.description[row]);
  t.frequency[row] = static_cast<uint8_t>(e.frequency);
  t.category[row] = static_cast<uint8_t>(e.category);
  t.plusDays[row] = static_cast<uint8_t>(e.plusDays);
  return EventLine(t, row);
}

std::string XProperty(icalcomponent* event, const char* name) {
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY))
    if (const char* x = icalproperty_get_x_name(p); x && std::string_view(x) == name && icalproperty_get_x(p))
      return icalproperty_get_x(p);
  return "";
}

// The category the event names, by number as the export writes it or by name; the
// miscellaneous one otherwise. PESTER is never taken: it would move the event to today.
int CategoryOf(icalcomponent* event) {
  const std::string number = XProperty(event, kCategoryProperty);
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos && number.size() <= 2) {
    const int code = std::stoi(number);
    if (IsCategory(code) && code != kPesterCategory) return code;
  }
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
    const char* value = icalproperty_get_categories(p);
    if (!value) continue;
    for (int code = 1; code <= kCategoryCount; ++code)
      if (code != kPesterCategory && strcasecmp(CategoryLabel(code).c_str(), value) == 0) return code;
  }
  return 5;
}

// The summary in 30 CP437 characters: line ends and other control characters become
// blanks, the glyphs of the PC's control range (the musical note) their bytes again.
std::string DescriptionOf(const char* summary, std::string& warning) {
  std::string utf8 = summary ? summary : "";
  for (char& c : utf8)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  for (int byte = 1; byte < 0x80; byte = byte == 0x1F ? 0x7F : byte + 1) {
    const std::string glyph = GlyphText(std::string(1, static_cast<char>(byte)));
    for (size_t at; (at = utf8.find(glyph)) != std::string::npos;) utf8.replace(at, glyph.size(), 1, static_cast<char>(byte));
  }
  std::string text = platform::Cp437OfUtf8(utf8, '?');
  text = TrimmedText(text);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  if (text.empty()) {
    text = "(no summary)";
    warning = "has no summary: taken as \"(no summary)\"";
  } else if (text.size() > kDescriptionWidth) {
    warning = "summary cut at 30 characters";
    text = TrimmedText(text.substr(0, kDescriptionWidth));
  }
  text.resize(kDescriptionWidth, ' ');
  return text;
}

struct Candidate {
  int frequency = kOnce, plusDays = 0;
  CalendarDate date;
  std::optional<CalendarDate> close;  // the close date the export noted
};

CalendarDate DateOfKey(int key) {
  return {static_cast<int16_t>(key / 10000), static_cast<uint8_t>(key / 100 % 100), static_cast<uint8_t>(key % 100)};
}

std::optional<Candidate> RuleFromExport(icalcomponent* event) {
  const std::string rule = XProperty(event, kRuleProperty);
  int frequency = 0, plus = 0, key = 0, closeKey = 0;
  if (std::sscanf(rule.c_str(), "FREQUENCY=%d;PLUS=%d;DATE=%d;CLOSE=%d", &frequency, &plus, &key, &closeKey) != 4)
    return std::nullopt;
  const CalendarDate date = DateOfKey(key), close = DateOfKey(closeKey);
  if (!IsFrequencyCode(frequency) || plus < 0 || plus > 6 || !IsRealDate(date.year, date.month, date.day) ||
      !IsRealDate(close.year, close.month, close.day))
    return std::nullopt;
  return Candidate{frequency, plus, date, close};
}

// The candidates for one event that gives exactly these dates: the rule the export noted,
// the rule of its RRULE, "Every Day" over the days of an event of several days, "Once".
std::vector<Candidate> CandidatesOf(icalcomponent* event, const std::vector<CalendarDate>& dates, bool severalDays) {
  std::vector<Candidate> candidates;
  if (std::optional<Candidate> exported = RuleFromExport(event)) candidates.push_back(*exported);
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (rrule)
    if (std::optional<MappedRule> mapped = MapRule(RuleOf(icalproperty_get_rrule(rrule)), dates.front()))
      candidates.push_back({mapped->frequency, mapped->plusDays, mapped->eventDate, {}});
  if (severalDays) candidates.push_back({kEveryDay, 0, dates.front(), {}});
  if (dates.size() == 1) candidates.push_back({kOnce, 0, dates.front(), {}});
  return candidates;
}

// A rule by the hour, minute or second, or with hours or minutes of its own: an event row
// has one time of day.
bool RepeatsWithinADay(icalcomponent* event) {
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype r = icalproperty_get_rrule(p);
    if (r.freq == ICAL_HOURLY_RECURRENCE || r.freq == ICAL_MINUTELY_RECURRENCE || r.freq == ICAL_SECONDLY_RECURRENCE ||
        r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX)
      return true;
  }
  return false;
}

bool Unbounded(icalcomponent* event) {
  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  if (!rrule) return false;
  const icalrecurrencetype r = icalproperty_get_rrule(rrule);
  return r.count == 0 && icaltime_is_null_time(r.until);
}

std::string NoteName(const char* summary, const icaltimetype& start) {
  return std::string("\"") + (summary ? summary : "") + "\" of " + IsoDate(DateOf(start));
}

class Importer {
 public:
  Importer(EventTable& table, ImportResult& result) : table_(table), result_(result) {}

  void Take(icalcomponent* event, const DateSet& moved) {
    ++result_.events;
    const char* summary = icalcomponent_get_summary(event);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const std::string name = NoteName(summary, start);
    if (icaltime_is_null_time(start)) return Note(name, "has no start, not taken");
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return Note(name, "is cancelled, not taken");
    if (start.year < kFirstYear || start.year > kLastYear) return Note(name, "starts outside 1800-2099, not taken");
    NewEvent e;
    std::string warning;
    e.description = DescriptionOf(summary, warning);
    if (!warning.empty()) Note(name, warning);
    e.category = CategoryOf(event);
    const bool overridden = !icaltime_is_null_time(icalcomponent_get_recurrenceid(event));
    bool severalDays = false;
    std::vector<CalendarDate> dates = overridden ? std::vector{DateOf(start)} : ExpandEvent(event);
    TakeTimes(event, start, name, e, severalDays, dates);
    std::erase_if(dates, [&moved](const CalendarDate& d) { return moved.count(d) > 0; });
    if (RepeatsWithinADay(event)) Note(name, "repeats within a day: each of its days taken once, at its start time");
    if (dates.empty()) return Note(name, "has no date in 1800-2099, not taken");
    const std::vector<CalendarDate> closes = Unbounded(event) ? std::vector{kLastDay, dates.back()} : std::vector{dates.back()};
    for (const Candidate& c : overridden ? std::vector<Candidate>{{1, 0, dates.front(), {}}} : CandidatesOf(event, dates, severalDays))
      for (const CalendarDate& close : c.close ? std::vector{*c.close, dates.back()} : closes)
        if (OccurrencesOf(DerivedEvent(c.date, close, c.frequency, c.plusDays)) == dates) {
          e.date = c.date, e.close = close, e.frequency = c.frequency, e.plusDays = c.plusDays;
          if (Add(e)) ++result_.taken;
          else Note(name, "not taken: the file is full (500 events)");
          return;
        }
    TakeOnce(e, dates, name);
  }

  std::vector<std::string> lines;  // the new rows, in the order of the calendar

 private:
  // The start and end times; an event without times over several days gives each of its days.
  void TakeTimes(icalcomponent* event, const icaltimetype& start, const std::string& name, NewEvent& e,
                 bool& severalDays, std::vector<CalendarDate>& dates) {
    const icaltimetype end = icalcomponent_get_dtend(event);
    if (start.is_date) {
      if (icaltime_is_null_time(end) || dates.size() != 1 || end.year > kLastYear) return;
      const int first = DayNumberOf(start.year, start.month, start.day), last = DayNumberOf(end.year, end.month, end.day);
      for (int number = first + 1; number < last; ++number)  // DTEND is the day after the last
        if (CalendarDate day; DateOfDayNumber(number, day)) dates.push_back(day);
      severalDays = dates.size() > 1;
      return;
    }
    if (icaltime_is_utc(start)) Note(name, "has its time in UTC: taken as the local time of day");
    e.start = e.end = {static_cast<uint8_t>(start.hour), static_cast<uint8_t>(start.minute)};
    if (TimeKindOf(e.start, e.end) == TimeKind::kNoTime)
      Note(name, "starts at midnight: taken without a time of day");
    if (icaltime_is_null_time(end)) return;
    if (icaltime_compare_date_only(end, start) != 0) {
      Note(name, "ends on a later day: the end time is left out");
    } else if (end.hour * 60 + end.minute > start.hour * 60 + start.minute) {
      e.end = {static_cast<uint8_t>(end.hour), static_cast<uint8_t>(end.minute)};
    }
  }

  void TakeOnce(NewEvent e, const std::vector<CalendarDate>& dates, const std::string& name) {
    size_t taken = 0;
    e.frequency = kOnce;
    for (; taken < dates.size(); ++taken) {
      e.date = e.close = dates[taken];
      if (!Add(e)) break;
    }
    if (taken > 0) ++result_.taken;
    if (taken == dates.size() && dates.size() > 1)
      Note(name, "has no rule of its own: taken as " + std::to_string(taken) + " \"Once\" events");
    if (taken < dates.size())
      Note(name, "the file is full (500 events): " + std::to_string(dates.size() - taken) + " of its " +
                     std::to_string(dates.size()) + " dates not taken, from " + IsoDate(dates[taken]) + " on");
  }

  bool Add(const NewEvent& e) {
    if (table_.count + static_cast<int>(lines.size()) >= kMaxEvents) return false;
    lines.push_back(LineOf(table_, e));
    ++result_.added;
    return true;
  }
  void Note(const std::string& name, const std::string& what) { result_.notes.push_back(name + " " + what); }

  EventTable& table_;
  ImportResult& result_;
};

}  // namespace

ImportResult ImportCalendar(EventTable& table, const std::string& text, const Today& today) {
  ImportResult result;
  if (!LooksLikeCalendar(text)) return result;
  Component calendar(icalparser_parse_string(text.c_str()));
  if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) return result;
  result.calendar = true;
  std::map<std::string, DateSet> moved;  // the dates an exception of the same UID replaces
  for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
    const icaltimetype id = icalcomponent_get_recurrenceid(e);
    if (!icaltime_is_null_time(id) && icalcomponent_get_uid(e)) moved[icalcomponent_get_uid(e)].insert(DateOf(id));
  }
  Importer importer(table, result);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
    const bool exception = !icaltime_is_null_time(icalcomponent_get_recurrenceid(e));
    const char* uid = icalcomponent_get_uid(e);
    importer.Take(e, exception || !uid || !moved.count(uid) ? DateSet{} : moved[uid]);
  }
  std::vector<std::string> all;
  for (int row = 1; row <= table.count; ++row) {
    if (row == table.firstStandard) all.insert(all.end(), importer.lines.begin(), importer.lines.end());
    all.push_back(EventLine(table, row));
  }
  if (ParseEventLines(table, all, today).check != EventsFileCheck::kUsable) result.notes.push_back("the new table is not usable");
  return result;
}
