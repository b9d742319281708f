#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/recurrence.h"

// Every rule at the ends of months and years, against dates worked out with <chrono> from
// what each rule means: nothing of the engine (its tables, its day numbers, its weekdays)
// goes into an expected date. The movable feasts come from published dates instead.

namespace {

using namespace std::chrono;
using Dates = std::vector<year_month_day>;

constexpr year_month_day kCalendarEnd = 2099y / December / 31d;

CalendarDate ToCalendar(year_month_day d) {
  return {static_cast<int16_t>(int(d.year())), static_cast<uint8_t>(unsigned(d.month())),
          static_cast<uint8_t>(unsigned(d.day()))};
}
year_month_day ToChrono(CalendarDate d) { return year{d.year} / month{d.month} / day{d.day}; }
year_month_day Plus(year_month_day d, int n) { return sys_days{d} + days{n}; }
bool SameMonth(year_month_day a, year_month_day b) { return a.year() == b.year() && a.month() == b.month(); }

// The event's week of month, 1-5, as a count of the weeks its day has begun.
unsigned WeekOfMonth(year_month_day d) { return (unsigned(d.day()) - 1) / 7 + 1; }

// The nth weekday w of a month; 5, or an nth the month lacks, is its last.
year_month_day NthWeekday(year_month ym, weekday w, unsigned n) {
  const year_month_weekday nth = ym / w[n];
  return nth.ok() ? year_month_day{nth} : year_month_day{ym / w[last]};
}

// The nearest of the given weekdays, the earlier one on a tie; the other one when the nearest
// lies in another month.
year_month_day NearestOf(year_month_day d, std::vector<weekday> targets) {
  const sys_days day{d};
  sys_days before = day - days{7}, after = day + days{7};
  for (weekday t : targets) {
    before = std::max(before, day - (weekday{day} - t));
    after = std::min(after, day + (t - weekday{day}));
  }
  const bool earlier = day - before <= after - day;
  const year_month_day nearest = earlier ? before : after, other = earlier ? after : before;
  return SameMonth(nearest, d) ? nearest : other;
}

// The Monday before the date (a week before a Monday); the date itself when that is in the month before.
year_month_day PreviousMonday(year_month_day d) {
  const sys_days dayBefore = sys_days{d} - days{1};
  const year_month_day monday = dayBefore - (weekday{dayBefore} - Monday);
  return SameMonth(monday, d) ? monday : d;
}

// The date moved forward or back by n days where that keeps it in its month.
year_month_day MovedInMonth(year_month_day d, int n) {
  const year_month_day moved = Plus(d, n);
  return SameMonth(moved, d) ? moved : d;
}

// The feasts as published, and those a whole number of days from one of them.
std::optional<year_month_day> PublishedFeast(int code, year y) {
  using ByYear = std::map<int, month_day>;
  static const ByYear easter = {{1994, April / 3},  {1995, April / 16}, {1996, April / 7},
                                {2024, March / 31}, {2025, April / 20}};
  static const ByYear passover = {{1994, March / 27}, {1995, April / 15}, {1996, April / 4},  // 15 Nisan
                                  {2024, April / 23}, {2025, April / 13}};
  static const ByYear newYear = {{1994, September / 6}, {1995, September / 25}, {1996, September / 14},  // 1 Tishri
                                 {2024, October / 3},   {2025, September / 23}};
  static const ByYear lights = {{1994, November / 28}, {1995, December / 18}, {1996, December / 6},  // 25 Kislev
                                {2024, December / 26}, {2025, December / 15}};
  struct Feast { const ByYear* from; int days; };
  static const std::map<int, Feast> feasts = {
      {25, {&easter, 0}},    {26, {&easter, 1}},   {27, {&easter, -2}},  {28, {&easter, -46}},
      {29, {&easter, -47}},  {30, {&easter, 49}},  {31, {&passover, -30}}, {32, {&passover, 0}},
      {33, {&passover, 50}}, {34, {&newYear, 0}},  {35, {&newYear, 9}},  {36, {&newYear, 14}},
      {37, {&newYear, 22}},  {38, {&lights, 0}},
  };
  const Feast& feast = feasts.at(code);
  const auto found = feast.from->find(int(y));
  if (found == feast.from->end()) return std::nullopt;
  return Plus(y / found->second, feast.days);
}

// The date of a monthly rule (codes 6-12) in a month after the event's.
year_month_day MonthlyDate(int code, year_month ym, year_month_day event) {
  const weekday w{sys_days{event}};
  if (code == 6) return ym / event.day();
  if (code <= 10) return Plus(ym / last, -(code - 7));  // the last day, the second last, ...
  return NthWeekday(ym, w, code == 11 ? WeekOfMonth(event) : 5);
}

// The date of a yearly rule (codes 13-38) in year y, from the event's month and day in that
// year (29 February is the last day of February).
std::optional<year_month_day> YearlyDate(int code, year y, year_month_day event, int plusDays) {
  if (code >= 25) return PublishedFeast(code, y);
  year_month_day base = y / event.month() / event.day();
  if (!base.ok()) base = y / event.month() / last;
  const weekday w{sys_days{base}};
  switch (code) {
    case 17: return Plus(NthWeekday(y / event.month(), weekday{sys_days{event}}, WeekOfMonth(event)), plusDays);
    case 18: return Plus(NthWeekday(y / event.month(), weekday{sys_days{event}}, 5), plusDays);
    case 19: return NearestOf(base, {Monday});
    case 20: return NearestOf(base, {Monday, Friday});
    case 21: return PreviousMonday(base);
    case 22: return w == Sunday ? MovedInMonth(base, 1) : base;
    case 23: return w == Sunday ? MovedInMonth(base, 1) : w == Saturday ? MovedInMonth(base, -1) : base;
    case 24: return w == Sunday ? MovedInMonth(base, 1) : w == Saturday ? MovedInMonth(base, 2) : base;
    default: return base;  // 13-16: the event's own month and day
  }
}

struct Case {
  int code;
  year_month_day event, from, to;
  int plusDays = 0;
  year_month_day close = kCalendarEnd;
};

// What the rule gives from the event date to its close, the period's end or the end of 2099,
// inside the period. A daily or monthly rule's first occurrence is the event date, a yearly
// rule's is the rule's date in the event's year.
Dates Expected(const Case& c) {
  const year_month_day end = std::min({c.close, c.to, kCalendarEnd});
  Dates dates;
  if (c.code == 1) {
    dates.push_back(c.event);
  } else if (c.code <= 5) {
    const int step[] = {0, 0, 1, 7, 14, 28};
    for (sys_days d{c.event}; d <= sys_days{end}; d += days{step[c.code]}) dates.push_back(d);
  } else if (c.code <= 12) {
    dates.push_back(c.event);
    for (year_month ym = c.event.year() / c.event.month() + months{1}; ym <= end.year() / end.month(); ym += months{1})
      dates.push_back(MonthlyDate(c.code, ym, c.event));
  } else {
    const int step = c.code <= 16 ? c.code - 12 : 1;
    for (year y = c.event.year(); y <= end.year(); y += years{step}) {
      const std::optional<year_month_day> d = YearlyDate(c.code, y, c.event, c.plusDays);
      if (!d) {
        ADD_FAILURE() << "no published date of feast " << c.code << " in " << int(y);
        break;
      }
      dates.push_back(*d);
    }
  }
  std::erase_if(dates, [&](year_month_day d) { return d < c.from || d > end; });
  return dates;
}

// The event as the loader keeps it: weekday and week of month of its date, the last week
// for the last-weekday rules.
RecurrenceEvent EventOf(const Case& c) {
  RecurrenceEvent event;
  event.eventDate = ToCalendar(c.event);
  event.closeDate = ToCalendar(c.close);
  event.frequency = static_cast<uint8_t>(c.code);
  event.weekday = static_cast<uint8_t>(weekday{sys_days{c.event}}.c_encoding() + 1);
  event.weekOfMonth = static_cast<uint8_t>(c.code == 12 || c.code == 18 ? 5 : WeekOfMonth(c.event));
  event.plusDays = static_cast<uint8_t>(c.plusDays);
  return event;
}

Dates Walked(const Case& c) {
  RecurrenceCursor cursor;
  const int32_t startKey = DateKeyOf(ToCalendar(c.from)), endKey = DateKeyOf(ToCalendar(c.to));
  StartOccurrences(cursor, EventOf(c), ToCalendar(c.from), endKey);
  Dates dates;
  CalendarDate occurrence;
  while (NextInPeriod(cursor, startKey, endKey, occurrence)) dates.push_back(ToChrono(occurrence));
  return dates;
}

std::string Text(year_month_day d) {
  std::ostringstream text;
  text << int(d.year()) << '-' << unsigned(d.month()) << '-' << unsigned(d.day());
  return text.str();
}
std::string Text(const Dates& dates) {
  std::string text;
  for (year_month_day d : dates) text += (text.empty() ? "" : " ") + Text(d);
  return "[" + text + "]";
}

// Runs the cases, printing for a failing one what went in, what came out and what was expected;
// answers how many dates were expected, so that no table passes on nothing.
size_t ExpectCases(const std::vector<Case>& cases) {
  size_t dates = 0;
  for (const Case& c : cases) {
    const Dates walked = Walked(c), expected = Expected(c);
    dates += expected.size();
    EXPECT_EQ(Text(walked), Text(expected))
        << "code " << c.code << " \"" << StoredFrequencyName(c.code) << "\", event " << Text(c.event)
        << " plus " << c.plusDays << " close " << Text(c.close) << ", period " << Text(c.from) << ".."
        << Text(c.to);
  }
  return dates;
}

// Event dates at the ends of months and years: 31-, 30- and 29-day months, February of leap
// and common years (1900 a common one), the last days of the calendar, and on every weekday.
const year_month_day kMonthEnds[] = {
    1994y / January / 31d,  1996y / January / 31d,  1996y / February / 28d, 1996y / February / 29d,
    1997y / February / 28d, 1896y / February / 29d, 1994y / April / 30d,    1994y / December / 29d,
    1994y / December / 31d, 1995y / December / 30d, 1995y / December / 31d, 1999y / December / 31d,
    1899y / December / 31d, 2000y / December / 30d, 2001y / June / 30d,     2099y / December / 31d,
    1994y / January / 1d,   1997y / January / 1d,   1996y / March / 1d,
};

// Each event over the months or years that follow it, from its month and from later on, and
// once with a close date inside the walk.
std::vector<Case> CasesOf(int code, year_month_day event) {
  const bool yearly = code >= 13;
  const year_month first = event.year() / event.month();
  const auto lastOf = [](year_month ym) { return year_month_day{ym / last}; };
  if (yearly) {
    const year y = event.year();
    return {{code, event, y / January / 1d, (y + years{11}) / December / 31d},
            {code, event, (y + years{5}) / February / 1d, (y + years{7}) / March / 31d},
            {code, event, y / January / 1d, (y + years{11}) / December / 31d, 0, (y + years{3}) / event.month() / 15d}};
  }
  return {{code, event, first / 1d, lastOf(first + months{3})},
          {code, event, (first + months{2}) / 1d, lastOf(first + months{14})},
          {code, event, first / 1d, lastOf(first + months{5}), 0, Plus(lastOf(first + months{1}), -1)}};
}

}  // namespace

TEST(RecurrenceEdges, EveryRuleAtTheEndsOfMonthsAndYears) {
  for (int code = 1; code <= 24; ++code) {
    SCOPED_TRACE(code);
    std::vector<Case> cases;
    for (year_month_day event : kMonthEnds) {
      if (code == 6 && event.day() > 28d) continue;  // the checks refuse days the month may lack
      for (const Case& c : CasesOf(code, event)) cases.push_back(c);
    }
    if (code == 6)
      for (year_month_day event : {1994y / December / 28d, 1996y / January / 28d, 1999y / December / 28d})
        for (const Case& c : CasesOf(code, event)) cases.push_back(c);
    EXPECT_GT(ExpectCases(cases), 0u);
  }
}

// The weekday rule with days after it, in the first three weeks, so that they stay in the month.
TEST(RecurrenceEdges, TheYearlyWeekdayRuleWithPlusDays) {
  std::vector<Case> cases;
  for (year_month_day event : {1994y / December / 19d, 1994y / December / 21d, 1996y / February / 15d,
                               1995y / December / 1d, 1997y / January / 7d})
    for (int plusDays = 1; plusDays <= 6; ++plusDays)
      cases.push_back({17, event, event.year() / January / 1d, (event.year() + years{11}) / December / 31d, plusDays});
  EXPECT_GT(ExpectCases(cases), 0u);
}

// The feasts from an event at a year's end: the first is the feast of the event's own year,
// before the event date.
TEST(RecurrenceEdges, EveryFeastFromTheEndOfItsYear) {
  std::vector<Case> cases;
  for (int code = 25; code <= 38; ++code) {
    cases.push_back({code, 1994y / December / 31d, 1994y / January / 1d, 1996y / December / 31d});
    cases.push_back({code, 1994y / December / 31d, 1995y / March / 1d, 1996y / December / 31d});
    cases.push_back({code, 2024y / December / 31d, 2024y / January / 1d, 2025y / December / 31d});
    cases.push_back({code, 1995y / January / 1d, 1995y / January / 1d, 1996y / December / 31d, 0, 1996y / June / 1d});
  }
  EXPECT_GT(ExpectCases(cases), 0u);
}
