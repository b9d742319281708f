// The month build on a 500-event file with a hard mix, the walk of every occurrence over
// 1800-2099, and the same month expanded by libical on the part of the mix that RRULEs say.

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "files/program_table.h"
#include "tools/hard_mix_file.h"
#include "views/month_calendar.h"

namespace {

using tooltest::Date;
using tooltest::HardMix;
using tooltest::MixEvent;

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
    FillMonthCalendar(eventTable, year, month, monthCalendar);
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
