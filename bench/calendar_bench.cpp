// The month build on a 500-event file with a hard mix, the walk of every occurrence over
// 1800-2099, and the same month expanded by libical on the part of the mix that RRULEs say.

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <cstdio>
#include <string>
#include <vector>

#include "events/event_table.h"
#include "views/calendar_build.h"

namespace {

struct MixEvent {
  std::string line;
  std::string rrule;  // empty when no RRULE says the same
  CalendarDate date;
};

class Mix {
 public:
  std::vector<MixEvent> events;

  void Add(int kind, CalendarDate date, int frequency, std::string rrule, int startHour = 0,
           int startMinute = 1, int endHour = 0, int endMinute = 1, int plusDays = 0,
           CalendarDate close = {2099, 12, 31}) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d %4d %2d %2d %2d %2d %2d %2d Event %-24d %2d %2d %2d",
                  kind, date.year, date.month, date.day, close.year, close.month, close.day,
                  startHour, startMinute, endHour, endMinute, static_cast<int>(events.size() + 1),
                  frequency, static_cast<int>(events.size() % 36 + 1) == 16 ? 17 : int(events.size() % 36 + 1),
                  plusDays);
    events.push_back({line, rrule, date});
  }
};

const char* const kDays[] = {"", "SU", "MO", "TU", "WE", "TH", "FR", "SA"};

CalendarDate Date(int year, int month, int day) {
  return {static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

// Daily and weekly events from 1800, monthly days and weekdays, every yearly rule, the feasts
// and two days crowded with timed events that overlap, in the 1994 and the 2099 month.
std::vector<MixEvent> HardMix() {
  Mix mix;
  for (int i = 0; i < 40; ++i) {  // user events that crowd two days
    const CalendarDate day = i < 20 ? Date(1994, 9, 6) : Date(2099, 6, 15);
    mix.Add(1, day, 1, "", 8 + i % 10, (i * 7) % 60, 9 + i % 10, (i * 11) % 60, 0, day);
  }
  for (int i = 0; i < 25; ++i) mix.Add(1, Date(1800, 1, 1 + i), 2, "FREQ=DAILY", 7, i, 7, 30 + i);
  for (int i = 0; i < 65; ++i) {
    const int frequency = i < 30 ? 3 : i < 50 ? 4 : 5;
    const int interval = frequency == 3 ? 1 : frequency == 4 ? 2 : 4;
    mix.Add(1, Date(1800, 1 + i % 12, 1 + i % 28), frequency,
            "FREQ=WEEKLY;INTERVAL=" + std::to_string(interval), 12, i % 60, 13, 0);
  }
  for (int i = 0; i < 25; ++i)
    mix.Add(1, Date(1800 + i, 1 + i % 12, 1 + i), 6, "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(1 + i));
  for (int i = 0; i < 20; ++i) {  // the last four days of the month, from January
    const int step = i % 4;
    mix.Add(1, Date(1850 + i, 1, 31 - step), 7 + step, "FREQ=MONTHLY;BYMONTHDAY=-" + std::to_string(step + 1));
  }
  for (int i = 0; i < 40; ++i) {  // nth and last weekdays of the month
    const CalendarDate date = Date(1900 + i, 1 + i % 12, 1 + i % 28);
    const DateInfo info = DescribeDate(date);
    const bool last = i % 3 == 0;
    const std::string week = last ? "-1" : std::to_string(info.weekOfMonth);
    mix.Add(1, date, last ? 12 : 11, info.weekOfMonth == 5 && !last ? "" : "FREQ=MONTHLY;BYDAY=" + week + kDays[info.weekday],
            18, 0, 19, 30);
  }
  for (int i = 0; i < 110; ++i) {  // by date, every 1 to 4 years
    const int frequency = 13 + i % 4;
    const CalendarDate date = Date(1800 + i % 4, 1 + i % 12, 1 + (i * 5) % 28);
    mix.Add(1, date, frequency, "FREQ=YEARLY;INTERVAL=" + std::to_string(frequency - 12));
  }
  for (int i = 0; i < 45; ++i) {  // nth and last weekday of a month, some with days added
    const CalendarDate date = Date(1800 + i, 1 + i % 12, 1 + i % 28);
    const DateInfo info = DescribeDate(date);
    const bool last = i % 3 == 0;
    const int plus = !last && info.weekOfMonth <= 3 && i % 5 == 1 ? 1 : 0;
    const bool expressible = plus == 0 && (last || info.weekOfMonth < 5);
    const std::string week = last ? "-1" : std::to_string(info.weekOfMonth);
    mix.Add(1, date, last ? 18 : 17,
            expressible ? "FREQ=YEARLY;BYMONTH=" + std::to_string(date.month) + ";BYDAY=" + week + kDays[info.weekday] : "",
            0, 1, 0, 1, plus);
  }
  for (int i = 0; i < 60; ++i) mix.Add(1, Date(1800 + i, 1 + i % 12, 8 + i % 20), 19 + i % 6, "");
  for (int i = 0; i < 28; ++i) mix.Add(2, Date(1980, 1, 1 + i), 25 + i % 14, "");
  while (mix.events.size() < kMaxEvents)  // standard events on fixed dates
    mix.Add(2, Date(1800, 1 + mix.events.size() % 12, 1 + mix.events.size() % 28), 13, "FREQ=YEARLY");
  return mix.events;
}

void LoadTable(const std::vector<MixEvent>& events, bool onlyRrules) {
  std::vector<std::string> lines;
  for (const MixEvent& e : events)
    if (!onlyRrules || !e.rrule.empty()) lines.push_back(e.line);
  // a table needs a user event before its standard events: the first line is one
  if (ParseEventLines(lines).check != EventsFileCheck::kUsable) std::abort();
}

int FiledOccurrences() {
  int filed = 0;
  for (int day = 1; day <= 31; ++day) filed += monthCalendar.dayCount[day];
  return filed;
}

// The whole mix, or only the events that an RRULE can say (what libical is given below).
void BM_BuildMonth(benchmark::State& state, bool onlyRrules) {
  LoadTable(HardMix(), onlyRrules);
  const int year = static_cast<int>(state.range(0)), month = static_cast<int>(state.range(1));
  for (auto _ : state) {
    FillMonthCalendar(year, month);
    benchmark::DoNotOptimize(monthCalendar.dayCount[1]);
  }
  state.counters["events"] = eventTable.count;
  state.counters["occurrences"] = FiledOccurrences();
}
BENCHMARK_CAPTURE(BM_BuildMonth, AllEvents, false)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildMonth, RruleEvents, true)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);

// Midnight as a floating date-time: libical 3.0 repeats date-only values of daily rules.
icaltimetype IcalDate(const CalendarDate& date) {
  icaltimetype time = icaltime_null_time();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

// The same events' occurrences in the month by libical: rules parsed beforehand, each one
// iterated from the month's first day until it passes the month's last.
void BM_LibicalMonthRruleEvents(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0)), month = static_cast<int>(state.range(1));
  struct Rule { icalrecurrencetype rule; icaltimetype start; };
  std::vector<Rule> rules;
  for (const MixEvent& e : HardMix())
    if (!e.rrule.empty())
      rules.push_back({icalrecurrencetype_from_string((e.rrule + ";UNTIL=20991231T000000").c_str()), IcalDate(e.date)});
  const icaltimetype first = IcalDate(Date(year, month, 1));
  const icaltimetype last = IcalDate(Date(year, month, DescribeDate(year, month, 1).monthLength));
  int occurrences = 0, refused = 0;
  for (auto _ : state) {
    occurrences = refused = 0;
    for (const Rule& r : rules) {
      icalrecur_iterator* walk = icalrecur_iterator_new(r.rule, r.start);
      if (icaltime_compare(r.start, first) < 0 && !icalrecur_iterator_set_start(walk, first)) ++refused;
      for (icaltimetype t = icalrecur_iterator_next(walk);
           !icaltime_is_null_time(t) && icaltime_compare(t, last) <= 0; t = icalrecur_iterator_next(walk))
        if (icaltime_compare(t, first) >= 0) ++occurrences;
      icalrecur_iterator_free(walk);
    }
    benchmark::DoNotOptimize(occurrences);
  }
  state.counters["events"] = static_cast<double>(rules.size());
  state.counters["occurrences"] = occurrences;
  state.counters["refused"] = refused;
}
BENCHMARK(BM_LibicalMonthRruleEvents)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);

// libical at its best: each rule started on its own first occurrence in or after the month
// (found beforehand), so that nothing before the month is walked.
void BM_LibicalMonthSeeded(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0)), month = static_cast<int>(state.range(1));
  const icaltimetype first = IcalDate(Date(year, month, 1));
  const icaltimetype last = IcalDate(Date(year, month, DescribeDate(year, month, 1).monthLength));
  struct Rule { icalrecurrencetype rule; icaltimetype start; };
  std::vector<Rule> rules;
  for (const MixEvent& e : HardMix()) {
    if (e.rrule.empty()) continue;
    const icalrecurrencetype rule = icalrecurrencetype_from_string((e.rrule + ";UNTIL=20991231T000000").c_str());
    icalrecur_iterator* walk = icalrecur_iterator_new(rule, IcalDate(e.date));
    if (icaltime_compare(IcalDate(e.date), first) < 0) (void)icalrecur_iterator_set_start(walk, first);
    const icaltimetype start = icalrecur_iterator_next(walk);
    icalrecur_iterator_free(walk);
    if (!icaltime_is_null_time(start)) rules.push_back({rule, start});
  }
  int occurrences = 0;
  for (auto _ : state) {
    occurrences = 0;
    for (const Rule& r : rules) {
      icalrecur_iterator* walk = icalrecur_iterator_new(r.rule, r.start);
      for (icaltimetype t = icalrecur_iterator_next(walk);
           !icaltime_is_null_time(t) && icaltime_compare(t, last) <= 0; t = icalrecur_iterator_next(walk))
        ++occurrences;
      icalrecur_iterator_free(walk);
    }
    benchmark::DoNotOptimize(occurrences);
  }
  state.counters["occurrences"] = occurrences;
}
BENCHMARK(BM_LibicalMonthSeeded)->Args({1994, 9})->Args({2099, 6})->Unit(benchmark::kMicrosecond);

// Every occurrence of every event from 1800-01-01 to 2099-12-31.
void BM_WalkWholeRange(benchmark::State& state) {
  LoadTable(HardMix(), false);
  int64_t occurrences = 0;
  for (auto _ : state) {
    occurrences = 0;
    RecurrenceCursor cursor;
    for (int row = 1; row <= eventTable.count; ++row) {
      StartOccurrences(cursor, row, {kFirstYear, 1, 1}, 20991231);
      CalendarDate occurrence;
      while (NextInPeriod(cursor, 18000101, 20991231, occurrence)) ++occurrences;
    }
    benchmark::DoNotOptimize(occurrences);
  }
  state.counters["occurrences"] = static_cast<double>(occurrences);
}
BENCHMARK(BM_WalkWholeRange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
