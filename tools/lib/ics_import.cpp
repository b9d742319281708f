#include "lib/ics_import.h"

#include <libical/ical.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "lib/agenda_records.h"
#include "lib/ics_calendar.h"
#include "lib/ics_intake.h"
#include "lib/ics_rules.h"
#include "lib/ics_series.h"
#include "lib/ics_text.h"

namespace {

constexpr CalendarDate kFirstDay{kFirstYear, 1, 1}, kLastDay{kLastYear, 12, 31};
constexpr CalendarDate kNoLateClose = kFirstDay;  // a last run closes on its own last day
constexpr long kEventSteps = 20000;   // libical's steps through one event's rules: some milliseconds
constexpr size_t kMostDays = 120000;  // more than a daily rule gives over 1800-2099
// The days of all series taken one by one (those in another zone with exceptions), some
// 230 ns each (IcsZones.ManySeriesTakenDayByDayStayWithinASecondPerThousandEvents): a base that holds a few
// daily series over all 300 years, and half a millisecond more for each event of the file,
// so that no calendar costs more than a second per thousand events.
constexpr size_t kImportDaysBase = 200000, kImportDaysPerEvent = 2000;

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

std::vector<icalproperty*> PropertiesOf(icalcomponent* event, icalproperty_kind kind) {
  std::vector<icalproperty*> properties;
  for (icalproperty* p = icalcomponent_get_first_property(event, kind); p; p = icalcomponent_get_next_property(event, kind))
    properties.push_back(p);
  return properties;
}

// The category the event names, by number as the export writes it or by name; the
// miscellaneous one otherwise. PESTER is never taken: it would move the event to today.
int CategoryOf(icalcomponent* event, const std::string& number) {
  if (const int code = NotedCategory(number)) return code;
  for (icalproperty* p : PropertiesOf(event, ICAL_CATEGORIES_PROPERTY)) {
    const char* value = icalproperty_get_categories(p);
    if (!value) continue;
    for (int code = 1; code <= kCategoryCount; ++code)
      if (code != kPesterCategory && strcasecmp(CategoryLabel(code).c_str(), value) == 0) return code;
  }
  return 5;
}

CalendarDate DateOfKey(int key) {
  return {static_cast<int16_t>(key / 10000), static_cast<uint8_t>(key / 100 % 100), static_cast<uint8_t>(key % 100)};
}

// The rule and close date the export noted, where they are a rule and dates of the file.
struct ExportedRule {
  RowRule rule;
  CalendarDate close;
};
// The numbers of the form the export writes, read by their digits (sscanf was most of the
// import's reading of an event's own lines); false for any other form.
bool ExportedNumbers(std::string_view rule, std::array<int, 4>& numbers) {
  constexpr std::array<std::string_view, 4> kNames = {"FREQUENCY=", ";PLUS=", ";DATE=", ";CLOSE="};
  for (size_t n = 0; n < kNames.size(); ++n) {
    if (!rule.starts_with(kNames[n])) return false;
    rule.remove_prefix(kNames[n].size());
    const size_t digits = std::min(rule.find_first_not_of("0123456789"), rule.size());
    if (digits == 0 || digits > 9) return false;
    numbers[n] = 0;
    for (const char c : rule.substr(0, digits)) numbers[n] = numbers[n] * 10 + (c - '0');
    rule.remove_prefix(digits);
  }
  return rule.empty();
}

std::optional<ExportedRule> RuleFromExport(const std::string& rule) {
  std::array<int, 4> numbers{};
  auto& [frequency, plus, key, closeKey] = numbers;
  if (!ExportedNumbers(rule, numbers) &&
      std::sscanf(rule.c_str(), "FREQUENCY=%d;PLUS=%d;DATE=%d;CLOSE=%d", &frequency, &plus, &key, &closeKey) != 4)
    return std::nullopt;
  const CalendarDate date = DateOfKey(key), close = DateOfKey(closeKey);
  if (!IsFrequencyCode(frequency) || plus < 0 || plus > 6 || !IsRealDate(date.year, date.month, date.day) ||
      !IsRealDate(close.year, close.month, close.day))
    return std::nullopt;
  return ExportedRule{{frequency, plus, date, true}, close};
}

// The time of a plain RDATE line the intake held apart.
icaltimetype TimeOfRdate(const PlainRdate& rdate) {
  const auto number = [&rdate](size_t at, size_t digits) {
    int n = 0;
    for (size_t i = at; i < at + digits; ++i) n = n * 10 + (rdate.value[i] - '0');
    return n;
  };
  icaltimetype t = icaltime_null_time();
  t.year = number(0, 4), t.month = number(4, 2), t.day = number(6, 2);
  t.is_date = rdate.size == 8;
  if (!t.is_date) t.hour = number(9, 2), t.minute = number(11, 2), t.second = number(13, 2);
  return t;
}

// Whether a lone VEVENT that names its own rule lists its dates in plain RDATE lines, which
// the import then takes from the intake, not through libical (see PlainRdate): the rule they
// are checked against needs only their dates. text: the group's own, without those lines;
// noted: the event's X-VESPRA-RULE was taken out of it already.
bool ListsItsDates(const std::string& text, bool noted) {
  return (noted || text.find("\r\nX-VESPRA-RULE:") != std::string::npos) && text.find("\r\nRRULE") == std::string::npos &&
         text.find("BEGIN:VEVENT") == text.rfind("BEGIN:VEVENT");
}

// A rule by the hour, minute or second, or with hours or minutes of its own: an event row
// has one time of day.
bool RepeatsWithinADay(icalcomponent* event) {
  for (icalproperty* p : PropertiesOf(event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype r = icalproperty_get_rrule(p);
    if (r.freq == ICAL_HOURLY_RECURRENCE || r.freq == ICAL_MINUTELY_RECURRENCE || r.freq == ICAL_SECONDLY_RECURRENCE ||
        r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX)
      return true;
  }
  return false;
}

// The rule of the days of a rule by the hour, minute or second without parts of its own that
// steps a day at most: it falls on every day from its start to its last instance.
std::optional<icalrecurrencetype> EveryDayOf(const icalrecurrencetype& r, const icaltimetype& start) {
  const long long unit = r.freq == ICAL_HOURLY_RECURRENCE ? 3600 : r.freq == ICAL_MINUTELY_RECURRENCE ? 60
                         : r.freq == ICAL_SECONDLY_RECURRENCE ? 1 : 0;
  if (unit == 0 || r.interval * unit > 86400 || !icaltime_is_null_time(r.until) || RuleOf(r).otherParts ||
      r.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
      r.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX)
    return std::nullopt;
  icalrecurrencetype daily;
  icalrecurrencetype_clear(&daily);
  daily.freq = ICAL_DAILY_RECURRENCE;
  daily.interval = 1;
  if (r.count > 0) {
    const long long seconds = (static_cast<long long>(r.count) - 1) * r.interval * unit;
    icaldurationtype span = icaldurationtype_null_duration();
    span.days = static_cast<unsigned int>(std::min(seconds / 86400, 200000LL));
    span.seconds = static_cast<unsigned int>(seconds % 86400);
    daily.until = icaltime_add(start, span);
    daily.until.is_date = 1;  // the day of its last instance, whatever its time
  }
  return daily;
}

// A date and time a line can hold: a real day of 1800-2099, an hour and a minute of a clock.
bool HoldableTime(const icaltimetype& t) {
  return IsRealDate(t.year, t.month, t.day) &&
         (t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second <= 60));
}

std::string TimeText(const icaltimetype& t) {
  char text[40];
  std::snprintf(text, sizeof text, t.is_date ? "%04d-%02d-%02d" : "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute);
  return text;
}

std::string NoteName(const char* summary, const icaltimetype& start) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", start.year, start.month, start.day);
  return std::string("\"") + (summary ? summary : "") + "\" of " + date;
}

bool DayOn(const CalendarDate& date, int days, CalendarDate& on) {
  return DateOfDayNumber(DayNumberOf(date.year, date.month, date.day) + days, on);
}

CalendarDate DaysOn(const CalendarDate& date, int days) {
  CalendarDate on = date;
  return DayOn(date, days, on) ? on : date;
}

int DaysBetween(const icaltimetype& from, const icaltimetype& to) {
  return DayNumberOf(to.year, to.month, to.day) - DayNumberOf(from.year, from.month, from.day);
}

// The instant a time names; a time of no zone is read in the local one.
time_t InstantOf(const icaltimetype& t, const LocalZone& local) {
  const icaltimezone* zone = t.zone ? t.zone : local.zone ? local.zone : icaltimezone_get_utc_timezone();
  return icaltime_as_timet_with_zone(t, zone);
}

// What the days of a series look like from one component on: the master's, or that of a
// RECURRENCE-ID with RANGE=THISANDFUTURE from its instant on.
struct Version {
  std::string description;  // 30 CP437 characters
  int category = 5;
  int days = 1;              // a day without a time: the days it covers
  int seconds = -1;          // a time: from its start to its end, -1 without an end
  time_t from = 0;           // the instant it applies from
  int shift = 0;             // seconds its instances move from those of the master
};

struct Instance {
  icaltimetype start;  // in the series' own zone
  int version = 0;
};

// How a day of the series is written: its times, days and version.
struct Look {
  ClockTime start, end;
  int days = 1, version = 0;
  bool operator==(const Look&) const = default;
};

// The instants and days an EXDATE or a RECURRENCE-ID takes out of a series, as wall times of
// the series' own zone (the local one for a series of no zone), so an instance is matched
// without a conversion of its own.
struct Removed {
  std::set<long long> times;
  std::set<int32_t> days;  // a day without a time takes out the series' date
  std::vector<icaltimetype> list;  // each as it was added
  bool Has(const Instance& i, const icaltimetype& start, const LocalZone& local) const {
    if (days.count(DateKeyOf(DateOf(i.start)))) return true;
    return !start.is_date && !times.empty() && times.count(WallKey(OwnWallTime(i.start, start, local)));
  }
  void Add(icaltimetype t, const icaltimetype& start, const LocalZone& local) {
    if (!t.is_date && !t.zone && !icaltime_is_utc(t)) t.zone = start.zone;  // a time of no zone is one of the series'
    t = OwnWallTime(t, start, local);
    list.push_back(t);
    if (t.is_date || start.is_date) days.insert(DateKeyOf(DateOf(t)));
    else times.insert(WallKey(t));
  }
  bool empty() const { return times.empty() && days.empty(); }

  static long long WallKey(const icaltimetype& t) {
    return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
  }
  // The time as the series' own zone shows it.
  static icaltimetype OwnWallTime(const icaltimetype& t, const icaltimetype& start, const LocalZone& local) {
    if (t.is_date || t.zone == start.zone) return t;
    if (start.zone) return icaltime_convert_to_zone(t, const_cast<icaltimezone*>(start.zone));
    return LocalTimeOf(t, local);
  }
};

// The limit of a single RRULE as a date of the series' own zone: its UNTIL (the day before
// where the UNTIL comes before the day's start time), its COUNT-th day, or the end of 2099.
struct RuleEnd {
  bool unbounded = true;
  long count = 0;
  CalendarDate limit = kLastDay;
  bool before = false;  // the UNTIL lies before 1800
};
RuleEnd EndOf(const icalrecurrencetype& r, const icaltimetype& start, const LocalZone& local) {
  RuleEnd end;
  if (r.count > 0) {
    end.unbounded = false;
    end.count = r.count;
  } else if (!icaltime_is_null_time(r.until)) {
    end.unbounded = false;
    icaltimetype until = r.until;
    if (!until.is_date && start.zone && (until.zone || icaltime_is_utc(until)))
      until = icaltime_convert_to_zone(until, const_cast<icaltimezone*>(start.zone));
    else if (!until.is_date && !start.zone && icaltime_is_utc(until))
      until = LocalTimeOf(until, local);
    CalendarDate day = DateOf(until);
    if (!start.is_date && !until.is_date &&
        until.hour * 3600 + until.minute * 60 + until.second < start.hour * 3600 + start.minute * 60 + start.second)
      day = DaysOn(day, -1);
    end.before = until.year < kFirstYear;
    end.limit = until.year > kLastYear ? kLastDay : day;
  }
  return end;
}

// What the import knows of one series before it takes its days.
struct Series {
  icalcomponent* event = nullptr;
  icaltimetype start;
  std::string name;
  bool single = false;                          // an instance of a series, taken alone
  std::vector<Version> versions;                // the master's, then each THISANDFUTURE's by its instant
  std::vector<icalproperty*> rrules;
  std::optional<icalrecurrencetype> onlyRule;   // its one RRULE (one within a day: the days it falls on)
  std::optional<RecurrenceRule> form;           // that rule's parts
  std::optional<RowRule> base;                  // the frequency that gives that rule's days
  std::optional<ExportedRule> exported;         // the rule the export noted
  Removed removed, replaced;                    // by its EXDATEs, by its exceptions
  bool withinADay = false;
};

class Importer {
 public:
  Importer(EventTable& table, ImportResult& result, const LocalZone& zone)
      : table_(table), result_(result), zone_(zone),
        importDays_(kImportDaysBase + kImportDaysPerEvent * static_cast<size_t>(result.events)), daysLeft_(importDays_) {}

  // The VEVENTs of one UID: the latest version of each, the series with its exceptions.
  void TakeGroup(const std::vector<icalcomponent*>& events) {
    for (icalcomponent* event : events)
      for (const std::string& error : ParseErrorsOf(event)) Note(NameOf(event), "has a line libical cannot read: " + error);
    std::vector<icalcomponent*> latest;
    for (icalcomponent* event : events) {
      const icaltimetype id = icalcomponent_get_recurrenceid(event);
      const auto same = std::find_if(latest.begin(), latest.end(), [&id](icalcomponent* other) {
        const icaltimetype otherId = icalcomponent_get_recurrenceid(other);
        return icaltime_is_null_time(id) ? icaltime_is_null_time(otherId) : icaltime_compare(id, otherId) == 0;
      });
      if (same == latest.end()) {
        latest.push_back(event);
      } else {
        const bool newer = icalcomponent_get_sequence(event) >= icalcomponent_get_sequence(*same);
        icalcomponent* older = newer ? *same : event;
        Note(NameOf(older), "is replaced by a version sent later (SEQUENCE " +
                                std::to_string(icalcomponent_get_sequence(newer ? event : *same)) + "), not taken");
        if (newer) *same = event;
      }
    }
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> exceptions;
    for (icalcomponent* event : latest) {
      if (icaltime_is_null_time(icalcomponent_get_recurrenceid(event))) master = event;
      else exceptions.push_back(event);
    }
    if (master) TakeSeries(master, exceptions);
    for (icalcomponent* exception : exceptions)  // without its series a moved version is an instance of its own
      if (!master || !IsFuture(exception)) TakeSeries(exception, {});
  }

  // The RDATEs taken out of the group's text before libical saw it (see ListsItsDates).
  void SetListedDates(std::vector<icaltimetype> listed) { listed_ = std::move(listed); }
  // The lines of each of the group's events that libical was not handed (see OwnLines).
  void SetOwnLines(const std::vector<icalcomponent*>& events, const std::vector<OwnLines>& own) {
    ownEvents_ = events.size() == own.size() ? events : std::vector<icalcomponent*>{};
    ownLines_ = &own;
  }

  void NoteMidnights() {
    if (midnights_ > 0)
      result_.notes.push_back(std::to_string(midnights_) + (midnights_ == 1 ? " event starts" : " events start") +
                              " at 00:00: taken at 00:01, as the program writes midnight");
  }

  std::vector<std::string> lines;  // the new rows, in the order of the calendar

 private:
  static bool IsFuture(icalcomponent* event) {
    icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    icalparameter* range = id ? icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER) : nullptr;
    return range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
  }

  // The lines of the event that libical was not handed, or nothing where all were.
  const OwnLines* OwnLinesOf(icalcomponent* event) const {
    const auto found = std::find(ownEvents_.begin(), ownEvents_.end(), event);
    return found == ownEvents_.end() ? nullptr : &(*ownLines_)[static_cast<size_t>(found - ownEvents_.begin())];
  }

  // The value of the first X property of that name, from the event's own lines or libical's.
  std::string NotedValue(icalcomponent* event, const char* name, std::string OwnLines::*own) const {
    if (const OwnLines* lines = OwnLinesOf(event); lines && !(lines->*own).empty()) return lines->*own;
    return XProperty(event, name);
  }

  // The event's first SUMMARY, from its own lines or libical's.
  const char* SummaryOf(icalcomponent* event) const {
    if (const OwnLines* lines = OwnLinesOf(event); lines && lines->hasSummary) return lines->summary.c_str();
    return icalcomponent_get_summary(event);
  }

  std::string NameOf(icalcomponent* event) const { return NoteName(SummaryOf(event), icalcomponent_get_dtstart(event)); }

  // The look of a version, from the summary, category and length of its component.
  Version VersionOf(icalcomponent* event, const std::string& name, const icaltimetype& start) {
    Version v;
    const char* summary = SummaryOf(event);
    const SummaryDescription text = DescriptionOfSummary(summary ? summary : "");
    v.description = text.description;
    for (const std::string& note : text.notes) Note(name, note);
    v.category = CategoryOf(event, NotedValue(event, kCategoryProperty, &OwnLines::category));
    const icaltimetype end = icalcomponent_get_dtend(event);
    if (icaltime_is_null_time(end)) return v;
    if (start.is_date) v.days = std::max(1, DaysBetween(start, end));
    else v.seconds = std::max(0, static_cast<int>(icaltime_as_timet_with_zone(end, end.zone) - icaltime_as_timet_with_zone(start, start.zone)));
    return v;
  }

  void TakeSeries(icalcomponent* event, const std::vector<icalcomponent*>& exceptions) {
    std::optional<Series> series = SeriesOf(event, exceptions);
    if (!series) return;
    const Series& s = *series;
    const bool steady = !s.single && s.versions.size() == 1 && PropertiesOf(event, ICAL_RDATE_PROPERTY).empty() &&
                        !NeedsConversion(s.start, zone_) && s.versions[0].days == 1 && s.versions[0].seconds < 86400;
    const bool noExceptions = s.removed.empty() && s.replaced.empty();
    if (steady && s.rrules.empty() && s.exported && noExceptions && TakeListedRule(s)) return;
    if (steady && listed_.empty() && s.base && TakeSteadyRule(s)) return;
    TakeInstances(s);
  }

  // The series of a VEVENT with what its exceptions change, or nothing, noted, for a start
  // that the file cannot hold.
  std::optional<Series> SeriesOf(icalcomponent* event, const std::vector<icalcomponent*>& exceptions) {
    Series s;
    s.event = event;
    s.start = icalcomponent_get_dtstart(event);
    s.name = NameOf(event);
    s.single = !icaltime_is_null_time(icalcomponent_get_recurrenceid(event));
    const std::string& name = s.name;
    if (icaltime_is_null_time(s.start)) return Note(name, "has no start, not taken"), std::nullopt;
    if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return Note(name, "is cancelled, not taken"), std::nullopt;
    if (s.start.year < kFirstYear || s.start.year > kLastYear)
      return Note(name, "starts outside 1800-2099, not taken"), std::nullopt;
    if (!HoldableTime(s.start))
      return Note(name, "starts on " + TimeText(s.start) + ", a date or time that does not exist, not taken"), std::nullopt;
    s.versions = {VersionOf(event, name, s.start)};
    if (s.single) return s;
    s.rrules = PropertiesOf(event, ICAL_RRULE_PROPERTY);
    s.exported = RuleFromExport(NotedValue(event, kRuleProperty, &OwnLines::rule));
    s.withinADay = RepeatsWithinADay(event);
    if (s.withinADay) Note(name, "repeats within a day: each of its days taken once, at its start time");
    if (s.rrules.size() == 1) {
      const icalrecurrencetype rrule = icalproperty_get_rrule(s.rrules[0]);
      s.onlyRule = EveryDayOf(rrule, s.start).value_or(rrule);
    }
    if (s.onlyRule && (!s.withinADay || s.onlyRule->freq == ICAL_DAILY_RECURRENCE)) {
      s.form = RuleOf(*s.onlyRule);
      if (const std::optional<MappedRule> mapped = MapRule(*s.form, DateOf(s.start)))
        s.base = RowRule{mapped->frequency, mapped->plusDays, mapped->eventDate};
    }
    if (s.withinADay) return s;  // an instance taken out or moved leaves the others of its day
    for (icalproperty* p : PropertiesOf(event, ICAL_EXDATE_PROPERTY))
      s.removed.Add(ZonedTime(p, icalproperty_get_exdate(p), event), s.start, zone_);
    for (icalcomponent* exception : exceptions) AddException(s, exception);
    std::sort(s.versions.begin() + 1, s.versions.end(), [](const Version& a, const Version& b) { return a.from < b.from; });
    return s;
  }

  // A plain RECURRENCE-ID replaces its instance; one with RANGE=THISANDFUTURE is a version of
  // the series from its instance on, moved by as much as it moves that instance.
  void AddException(Series& s, icalcomponent* exception) {
    icaltimetype id = icalcomponent_get_recurrenceid(exception);
    if (!IsFuture(exception)) return s.replaced.Add(id, s.start, zone_);
    if (!id.zone && !id.is_date) id.zone = s.start.zone;
    Version v = VersionOf(exception, NameOf(exception), icalcomponent_get_dtstart(exception));
    v.from = InstantOf(id, zone_);
    v.shift = static_cast<int>(InstantOf(icalcomponent_get_dtstart(exception), zone_) - v.from);
    s.versions.push_back(v);
  }

  // The dates the export listed for a rule no RRULE says (a feast, an observed day): one row
  // with the rule it noted where the engine gives exactly those dates, at the start's time.
  bool TakeListedRule(const Series& s) {
    const ExportedRule& exported = *s.exported;
    std::vector<int32_t> listed = {DateKeyOf(DateOf(s.start))};
    listed.reserve(listed_.size() + 1);
    for (const icaltimetype& t : listed_) {
      if (t.is_date != s.start.is_date || t.hour != s.start.hour || t.minute != s.start.minute || t.second != s.start.second)
        return false;
      listed.push_back(DateKeyOf(DateOf(t)));
    }
    if (!std::ranges::is_sorted(listed)) std::ranges::sort(listed);  // the export lists them in order
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    const std::vector<CalendarDate> days = RuleDays(exported.rule, kFirstDay, exported.close, listed.size() + 1);
    if (days.size() != listed.size()) return false;
    for (size_t i = 0; i < days.size(); ++i)
      if (DateKeyOf(days[i]) != listed[i]) return false;
    if (Room() == 0) {
      Note(s.name, "not taken: the file is full (500 events)");
      return true;
    }
    NewEvent e = StartLook(s);
    e.date = exported.rule.eventDate, e.close = exported.close;
    e.frequency = exported.rule.frequency, e.plusDays = exported.rule.plusDays;
    Add(e);
    ++result_.taken;
    return true;
  }

  // The row of the series' first version at its start's time, before its dates are set.
  NewEvent StartLook(const Series& s) {
    ZoneShift ends(zone_);
    return EventOf(s.versions[0], LookOf(s.start, s.start, s.versions[0], ends, s.name));
  }

  // The rule the export noted where it says what the RRULE says from the same first day: its
  // frequency and dates come back as they were; else the RRULE's own.
  RowRule AgreedRule(const Series& s) const {
    if (!s.exported) return *s.base;
    const RowRule& noted = s.exported->rule;
    const std::optional<RecurrenceRule> notedForm =
        RuleOfEvent(DerivedEvent(noted.eventDate, s.exported->close, noted.frequency, noted.plusDays));
    const std::optional<MappedRule> ours = notedForm ? MapRule(*notedForm, DateOf(s.start)) : std::nullopt;
    CalendarDate first;
    const bool agrees = ours && ours->frequency == s.base->frequency && ours->plusDays == s.base->plusDays &&
                        ours->eventDate == s.base->eventDate && CountedOccurrence(noted, 1, first) && first == DateOf(s.start);
    return agrees ? noted : *s.base;
  }

  // The days of the rule its EXDATEs and exceptions take out up to its last day, in order.
  std::vector<CalendarDate> CutsOf(const Series& s, const RowRule& rule, const CalendarDate& last, bool& anyReplaced) const {
    std::vector<CalendarDate> cuts;
    for (const Removed* exceptions : {&s.removed, &s.replaced})
      for (const icaltimetype& t : exceptions->list) {
        CalendarDate day;
        const bool sameTime = t.is_date || s.start.is_date ||
                              (t.hour == s.start.hour && t.minute == s.start.minute && t.second == s.start.second);
        if (!sameTime || !OccurrenceFrom(rule, DateOf(t), day) || !(day == DateOf(t)) || DateKeyOf(day) > DateKeyOf(last))
          continue;
        cuts.push_back(day);
        anyReplaced |= exceptions == &s.replaced;
      }
    std::sort(cuts.begin(), cuts.end(), [](const CalendarDate& a, const CalendarDate& b) { return DateKeyOf(a) < DateKeyOf(b); });
    return cuts;
  }

  // A single rule on one time of day that a frequency gives by its form: one row from its start
  // to the close date its UNTIL or COUNT gives by the engine's walk, never by an expansion of
  // the rule, and a row more for each run of its days between the days exceptions take out.
  bool TakeSteadyRule(const Series& s) {
    const RuleEnd end = EndOf(*s.onlyRule, s.start, zone_);
    if (end.before) return false;
    if (Room() == 0) {
      Note(s.name, "not taken: the file is full (500 events)");
      return true;
    }
    const RowRule rule = AgreedRule(s);
    bool bounded = !end.unbounded;
    CalendarDate last;
    if (end.count > 0 && !CountedOccurrence(rule, end.count, last)) bounded = false;  // a COUNT past 2099
    if ((end.count == 0 || !bounded) && !LastOccurrence(rule, bounded ? end.limit : kLastDay, last)) return false;
    CalendarDate close = bounded ? last : kLastDay;
    if (rule.fromFile && NoOccurrenceBetween(rule, last, s.exported->close)) close = s.exported->close;
    bool anyReplaced = false;
    const std::vector<CalendarDate> cuts = CutsOf(s, rule, last, anyReplaced);
    std::vector<Run> runs;
    if (!RunsBetween(s, rule, cuts, last, close, runs)) return false;
    const auto [rows, once] = AddRuns(s.name, rule, runs);
    if (rows > 0) ++result_.taken;
    else if (!anyReplaced) Note(s.name, "has no date left once its EXDATEs are taken out, not taken");
    NoteRows(s.name, rows, once, 1);
    return true;
  }

  // A row of a run of the rule's days between two cuts, with its first and last day.
  struct Run {
    NewEvent row;
    CalendarDate first, last;
  };

  // The runs of the rule's days between the cuts, each the rule from its own first day (the
  // first one the rule as it stands, a run of one day a "Once"); false for a rule that
  // cannot start again on a day of its own.
  bool RunsBetween(const Series& s, const RowRule& rule, const std::vector<CalendarDate>& cuts, const CalendarDate& last,
                   const CalendarDate& close, std::vector<Run>& runs) {
    const NewEvent look = StartLook(s);
    const auto dayAfter = [&rule, &last](const CalendarDate& cut, CalendarDate& from) {
      return OccurrenceFrom(rule, DaysOn(cut, 1), from) && DateKeyOf(from) <= DateKeyOf(last);
    };
    CalendarDate from;
    bool open = OccurrenceFrom(rule, kFirstDay, from) && DateKeyOf(from) <= DateKeyOf(last);
    for (size_t c = 0; open;) {
      while (c < cuts.size() && DateKeyOf(cuts[c]) < DateKeyOf(from)) ++c;
      const bool final = c == cuts.size();
      CalendarDate to = last;
      if (!final && (cuts[c] == from || !LastOccurrence(rule, DaysOn(cuts[c], -1), to))) {
        open = dayAfter(cuts[c++], from);
        continue;
      }
      const bool first = runs.empty() && from == DateOf(s.start), whole = first && final;
      const RowRule run = first ? rule : RowRule{rule.frequency, rule.plusDays, DaysOn(from, -rule.plusDays)};
      CalendarDate runFirst;
      if (!CountedOccurrence(run, 1, runFirst) || !(runFirst == from)) return false;
      NewEvent e = look;
      const bool once = from == to && !whole;
      e.date = once ? from : run.eventDate;
      e.close = once ? from : final ? close : to;
      e.frequency = once ? kOnce : run.frequency;
      e.plusDays = once ? 0 : run.plusDays;
      runs.push_back({e, from, to});
      if (final) break;
      open = dayAfter(cuts[c++], from);
    }
    return true;
  }

  // Adds the runs while the file has room, and names the days left out; the rows and "Once"s added.
  std::pair<int, int> AddRuns(const std::string& name, const RowRule& rule, const std::vector<Run>& runs) {
    int rows = 0, once = 0;
    for (const Run& run : runs) {
      if (!Add(run.row)) {
        size_t left = 0, total = 0;
        for (size_t r = 0; r < runs.size(); ++r)
          (r >= static_cast<size_t>(rows) ? left : total) += RuleDays(rule, runs[r].first, runs[r].last, kMostDays).size();
        Note(name, "the file is full (500 events): " + std::to_string(left) + " of its " + std::to_string(total + left) +
                       " dates not taken, from " + IsoDate(run.first) + " on");
        break;
      }
      ++rows;
      once += run.row.frequency == kOnce;
    }
    return {rows, once};
  }

  // The series' own times before its exceptions: the engine's walk of the rule where its
  // RRULE is one, else libical's within a budget of steps; then the start and the RDATEs.
  std::vector<icaltimetype> OwnTimes(const Series& s, bool& cut) {
    std::vector<icaltimetype> times = {s.start};
    const auto at = [&s](const CalendarDate& day) {
      icaltimetype t = s.start;
      t.year = day.year, t.month = day.month, t.day = day.day;
      return t;
    };
    if (s.base) {
      const RuleEnd end = EndOf(*s.onlyRule, s.start, zone_);
      CalendarDate limit = end.limit;
      if (end.count > 0 && !CountedOccurrence(*s.base, end.count, limit)) limit = kLastDay;
      if (!end.before)
        for (const CalendarDate& day : RuleDays(*s.base, kFirstDay, limit, std::min(kMostDays, daysLeft_ + 1)))
          times.push_back(at(day));
    } else {
      WalkRrules(s, at, times, cut);
    }
    for (icaltimetype t : listed_) {
      if (t.is_date && !s.start.is_date) t = at(DateOf(t));
      if (HoldableTime(t)) times.push_back(t);
    }
    for (icalproperty* p : PropertiesOf(s.event, ICAL_RDATE_PROPERTY)) {
      const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
      icaltimetype t = ZonedTime(p, icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time, s.event);
      if (t.is_date && !s.start.is_date) t = at(DateOf(t));  // a day of a series with a time: at its time
      if (!HoldableTime(t)) {
        Note(s.name, "has an RDATE of " + TimeText(t) + ", a date or time that does not exist or lies outside 1800-2099, not taken");
        continue;
      }
      times.push_back(t);
    }
    return times;
  }

  // The times of RRULEs no frequency says, by libical's walk within a budget of steps; a rule
  // within a day gives each of its days at the start's time.
  template <typename At>
  void WalkRrules(const Series& s, const At& at, std::vector<icaltimetype>& times, bool& cut) {
    long steps = 0;
    for (icalproperty* p : s.rrules) {
      icalrecur_iterator* walk = icalrecur_iterator_new(icalproperty_get_rrule(p), s.start);
      if (!walk) Note(s.name, "has an RRULE that cannot be read: only its other dates taken");
      for (icaltimetype t = walk ? icalrecur_iterator_next(walk) : icaltime_null_time();
           !icaltime_is_null_time(t) && t.year <= kLastYear; t = icalrecur_iterator_next(walk)) {
        if (++steps > kEventSteps) {
          cut = true;
          Note(s.name, "repeats more often than the import walks (" + std::to_string(kEventSteps) +
                           " steps): its dates from " + TimeText(t) + " on not taken");
          break;
        }
        times.push_back(s.withinADay ? at(DateOf(t)) : t);
      }
      if (walk) icalrecur_iterator_free(walk);
    }
  }

  int Room() const { return std::max(0, kMaxEvents - table_.count - static_cast<int>(lines.size())); }

  // The series' instances after its EXDATEs, its replaced instances and its moved versions,
  // within what the import takes one by one.
  std::vector<Instance> InstancesOf(const Series& s, bool& cut, bool& anyReplaced) {
    std::vector<icaltimetype> times = OwnTimes(s, cut);
    if (times.size() > daysLeft_) {
      std::sort(times.begin(), times.end(), [](const icaltimetype& a, const icaltimetype& b) {
        return Removed::WallKey(a) < Removed::WallKey(b);  // the order of their days, near enough for a cut
      });
      cut = true;
      Note(s.name, "has more dates than the import takes one by one (" + std::to_string(importDays_) +
                       " in all): its dates from " + TimeText(times[daysLeft_]) + " on not taken");
      times.resize(daysLeft_);
    }
    daysLeft_ -= times.size();
    std::vector<Instance> instances;
    for (const icaltimetype& t : times) {
      const Instance own{t, 0};
      const bool replaced = s.replaced.Has(own, s.start, zone_);
      anyReplaced |= replaced;
      if (!replaced && !s.removed.Has(own, s.start, zone_)) instances.push_back(Moved(own, s.versions));
    }
    return instances;
  }

  // The instances as local days, each of the kind of its look, in order.
  std::vector<SeriesDay> DaysOf(const Series& s, const std::vector<Instance>& instances, std::vector<Look>& looks) {
    std::vector<SeriesDay> days;
    bool converted = false;
    int outside = 0;
    ZoneShift starts(zone_), ends(zone_);
    for (const Instance& i : instances) {
      converted |= NeedsConversion(i.start, zone_);
      const icaltimetype local = starts.LocalOf(i.start);
      if (local.year < kFirstYear || local.year > kLastYear) {
        ++outside;
        continue;
      }
      Look look = LookOf(i.start, local, s.versions[i.version], ends, s.name);
      look.version = i.version;
      const int kind = static_cast<int>(std::find(looks.begin(), looks.end(), look) - looks.begin());
      if (kind == static_cast<int>(looks.size())) looks.push_back(look);
      days.push_back({DateOf(local), kind});
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const SeriesDay& a, const SeriesDay& b) { return DateKeyOf(a.date) < DateKeyOf(b.date); });
    days.erase(std::unique(days.begin(), days.end(),
                           [](const SeriesDay& a, const SeriesDay& b) { return a.date == b.date && a.kind == b.kind; }),
               days.end());
    if (converted) Note(s.name, "has its times in " + ZoneNamesOf(s.event, s.start) + ": taken in the local time of " + zone_.name);
    if (outside > 0) Note(s.name, std::to_string(outside) + " of its dates fall outside 1800-2099, not taken");
    return days;
  }

  // The series day by day: each instance in local time, the days covered by rules and "Once"s.
  void TakeInstances(const Series& s) {
    if (Room() == 0) return Note(s.name, "not taken: the file is full (500 events)");
    if (daysLeft_ == 0)
      return Note(s.name, "not taken: the import took " + std::to_string(importDays_) + " dates one by one already");
    bool cut = false, anyReplaced = false;
    const std::vector<Instance> instances = InstancesOf(s, cut, anyReplaced);
    std::vector<Look> looks;
    const std::vector<SeriesDay> days = DaysOf(s, instances, looks);
    if (days.empty()) {
      if (!anyReplaced) Note(s.name, "has no date in 1800-2099, not taken");
      return;
    }
    const bool unbounded = s.onlyRule && !cut && EndOf(*s.onlyRule, s.start, zone_).unbounded;
    const CalendarDate lastClose = s.exported ? s.exported->close : unbounded ? kLastDay : kNoLateClose;
    CoverAndAdd(days, looks, s.versions, s.name, lastClose, [&](const CalendarDate& first, int shift) {
      return CandidatesAt(s, first, shift == 0 && first == days.front().date, days.size() == 1);
    });
  }

  // The rules a run may follow from its first day: the one the export noted (for the series'
  // first day), the RRULE's from that day, its frequency moved there, "Every Day".
  static std::vector<RowRule> CandidatesAt(const Series& s, const CalendarDate& first, bool seriesFirst, bool singleDay) {
    std::vector<RowRule> candidates;
    if (s.exported && seriesFirst) candidates.push_back(s.exported->rule);
    if (s.form)
      if (const std::optional<MappedRule> mapped = MapRule(*s.form, first))
        candidates.push_back({mapped->frequency, mapped->plusDays, mapped->eventDate});
    if (s.base && s.base->frequency >= kYearNthWeekday)
      for (int plus = 0; plus <= 6; ++plus) candidates.push_back({s.base->frequency, plus, DaysOn(first, -plus)});
    else if (s.base)
      candidates.push_back({s.base->frequency, 0, first});
    if (singleDay || (!s.base && !s.form && !s.exported)) candidates.push_back({kEveryDay, 0, first});
    return candidates;
  }

  // The instance moved by the last THISANDFUTURE version at or before it.
  Instance Moved(Instance i, const std::vector<Version>& versions) const {
    if (versions.size() == 1) return i;
    const time_t at = InstantOf(i.start, zone_);
    for (int v = static_cast<int>(versions.size()) - 1; v > 0; --v)
      if (versions[v].from <= at) {
        i.version = v;
        i.start = icaltime_add(i.start, icaldurationtype_from_int(versions[v].shift));
        break;
      }
    return i;
  }

  std::string ZoneNamesOf(icalcomponent* event, const icaltimetype& start) const {
    std::set<std::string> names;
    const auto add = [&names, this](const icaltimetype& t) {
      if (NeedsConversion(t, zone_)) names.insert(ZoneName(icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone));
    };
    add(start);
    for (icalproperty* p : PropertiesOf(event, ICAL_RDATE_PROPERTY)) add(ZonedTime(p, icalproperty_get_rdate(p).time, event));
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " and ") + n;
    return text;
  }

  // The row's times for an instance: local, 00:00 as the program writes it, no end on a later day.
  Look LookOf(const icaltimetype& own, const icaltimetype& local, const Version& version, ZoneShift& ends,
              const std::string& name) {
    Look look;
    look.days = version.days;
    if (own.is_date) return look;
    look.start = look.end = {static_cast<uint8_t>(local.hour), static_cast<uint8_t>(local.minute)};
    if (version.seconds > 0) {
      const icaltimetype end = ends.LocalOf(icaltime_add(own, icaldurationtype_from_int(version.seconds)));
      if (icaltime_compare_date_only(end, local) != 0 && version.seconds >= 86400) {
        look.days = DaysBetween(local, end) + (end.hour > 0 || end.minute > 0 ? 1 : 0);
        NoteOnce(name, "lasts " + std::to_string(look.days) + " days: its first day taken at its start time, the others without a time");
      } else if (icaltime_compare_date_only(end, local) != 0) {
        NoteOnce(name, "ends on a later day: the end time is left out");
      } else if (end.hour * 60 + end.minute > local.hour * 60 + local.minute) {
        look.end = {static_cast<uint8_t>(end.hour), static_cast<uint8_t>(end.minute)};
      }
    }
    if (look.start == ClockTime{0, 0}) {
      if (midnightNamed_.insert(name).second) ++midnights_;
      if (look.end == ClockTime{0, 0}) look.end = {0, 1};
      look.start = {0, 1};
    }
    return look;
  }

  NewEvent EventOf(const Version& version, const Look& look) const {
    NewEvent e;
    e.description = version.description;
    e.category = version.category;
    e.start = look.start, e.end = look.end;
    return e;
  }

  using Candidates = std::function<std::vector<RowRule>(const CalendarDate& first, int shift)>;

  // Covers the days of the series, each day of an event of several days as a series of its
  // own (one day of a single event over several: "Every Day" over them), and adds the rows.
  void CoverAndAdd(const std::vector<SeriesDay>& days, const std::vector<Look>& looks, const std::vector<Version>& versions,
                   const std::string& name, const CalendarDate& lastClose, const Candidates& candidates) {
    int mostDays = 1;
    for (const Look& look : looks) mostDays = std::max(mostDays, look.days);
    // the later days of a look with a time have none: each such look has a twin without one
    std::vector<Look> all = looks;
    for (Look look : looks) {
      look.start = look.end = ClockTime{0, 1};
      all.push_back(look);
    }
    const auto kindOn = [&looks](int kind, int shift) {
      const bool timed = TimeKindOf(looks[kind].start, looks[kind].end) != TimeKind::kNoTime;
      return shift > 0 && timed ? kind + static_cast<int>(looks.size()) : kind;
    };
    std::vector<std::vector<SeriesDay>> streams(days.size() == 1 ? 1 : mostDays);
    CalendarDate on;
    for (int shift = 0; shift < mostDays; ++shift)
      for (const SeriesDay& day : days)
        if (looks[day.kind].days > shift && DayOn(day.date, shift, on))
          streams[days.size() == 1 ? 0 : shift].push_back({on, kindOn(day.kind, shift)});
    int rows = 0, once = 0, total = 0, left = 0;
    std::set<int> taken;  // the versions a row was added for: the series and each THISANDFUTURE one an event taken
    std::optional<CalendarDate> firstLeft;
    for (size_t shift = 0; shift < streams.size(); ++shift) {
      const std::vector<SeriesDay>& stream = streams[shift];
      total += static_cast<int>(stream.size());
      const size_t room = static_cast<size_t>(Room());
      const Covering covering = CoverDays(
          stream, [&](const CalendarDate& first) { return candidates(first, static_cast<int>(shift)); }, room, lastClose);
      for (const CoveredRun& run : covering.runs) {
        NewEvent e = EventOf(versions[all[run.kind].version], all[run.kind]);
        e.date = run.rule.eventDate, e.close = run.close, e.frequency = run.rule.frequency, e.plusDays = run.rule.plusDays;
        Add(e);
        ++rows;
        once += run.rule.frequency == kOnce;
        taken.insert(all[run.kind].version);
      }
      if (covering.covered < stream.size()) {
        left += static_cast<int>(stream.size() - covering.covered);
        if (!firstLeft) firstLeft = stream[covering.covered].date;
      }
    }
    result_.taken += static_cast<int>(taken.size());
    if (rows == 0 && total > 0) return Note(name, "not taken: the file is full (500 events)");
    if (left > 0)
      Note(name, "the file is full (500 events): " + std::to_string(left) + " of its " + std::to_string(total) +
                     " dates not taken, from " + IsoDate(*firstLeft) + " on");
    else NoteRows(name, rows, once, static_cast<int>(streams.size()));
  }

  // Says how the rows cover the series where they are several.
  void NoteRows(const std::string& name, int rows, int once, int streams) {
    if (streams > 1 && rows == streams)
      Note(name, "lasts " + std::to_string(rows) + " days: taken as " + std::to_string(rows) + " events, one for each day");
    else if (rows > 1 && once == rows)
      Note(name, "has no rule of its own: taken as " + std::to_string(rows) + " \"Once\" events");
    else if (rows > 1)
      Note(name, "has dates no one rule gives: taken as " + std::to_string(rows) + " events, " +
                     (once == 0 ? "each" : std::to_string(rows - once)) + " a rule over a run of them" +
                     (once == 0 ? "" : ", " + std::to_string(once) + " \"Once\""));
  }

  bool Add(const NewEvent& e) {
    if (table_.count + static_cast<int>(lines.size()) >= kMaxEvents) return false;
    lines.push_back(LineOf(table_, e));
    ++result_.added;
    return true;
  }
  void Note(const std::string& name, const std::string& what) { result_.notes.push_back(name + " " + what); }
  void NoteOnce(const std::string& name, const std::string& what) {
    if (noted_.insert(name + " " + what).second) Note(name, what);
  }

  EventTable& table_;
  ImportResult& result_;
  const LocalZone& zone_;
  int midnights_ = 0;
  std::set<std::string> midnightNamed_, noted_;
  std::vector<icaltimetype> listed_;
  std::vector<icalcomponent*> ownEvents_;
  const std::vector<OwnLines>* ownLines_ = nullptr;
  const size_t importDays_;
  size_t daysLeft_;
};

}  // namespace

ImportResult ImportCalendar(EventTable& table, const std::string& text, const Today& today, const LocalZone& zone) {
  ImportResult result;
  const CalendarIntake intake = TakeInCalendar(text);
  if (!intake.calendar) return result;
  result.calendar = true;
  result.events = intake.events;
  result.notes = intake.notes;
  Importer importer(table, result, zone);
  for (const EventGroup& group : intake.groups) {  // each UID parsed alone, its zones with it
    std::string text = GroupCalendarText(intake, group, true, true);
    std::vector<icaltimetype> listed;
    if (group.events.size() == 1 && ListsItsDates(text, !group.ownLines[0].rule.empty()))
      std::ranges::transform(group.ownLines[0].rdates, std::back_inserter(listed), TimeOfRdate);
    else if (std::any_of(group.ownLines.begin(), group.ownLines.end(), [](const OwnLines& own) { return !own.rdates.empty(); }))
      text = GroupCalendarText(intake, group, true);
    importer.SetListedDates(std::move(listed));
    const Component calendar(icalparser_parse_string(text.c_str()));
    std::vector<icalcomponent*> events;  // one for each event text, in their order
    for (icalcomponent* e = calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) : nullptr; e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
      events.push_back(e);
    importer.SetOwnLines(events, group.ownLines);
    importer.TakeGroup(events);
  }
  importer.NoteMidnights();
  if (importer.lines.empty()) return result;  // the table as it was read
  std::vector<std::string> all;
  for (int row = 1; row <= table.count; ++row) {
    if (row == table.firstStandard) all.insert(all.end(), importer.lines.begin(), importer.lines.end());
    all.push_back(EventLine(table, row));
  }
  if (ParseEventLines(table, all, today).check != EventsFileCheck::kUsable) result.notes.push_back("the new table is not usable");
  return result;
}
