// The overlap check's worst case: a daily subject over the whole calendar, 1800-2099,
// against 499 other daily events, every one of them met on every one of the 109,573 days;
// each candidate's walk starts at the subject's day, so the cost is days times rows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/overlap_walk.h"
#include "files/program_table.h"

namespace {

// 500 user events, then one inactive standard event; the subject is row 1.
std::vector<std::string> WorstCase() {
  std::vector<std::string> lines;
  for (int k = 0; k < kMaxEvents - 1; ++k) {
    char line[80];
    std::snprintf(line, sizeof line, "1 1800  1  1 2099 12 31  9  0 10  0 Daily event %-18d  2  5  0", k);
    lines.push_back(line);
  }
  lines.push_back("3 1800  1  1 2099 12 31  9  0 10  0 Inactive standard event         2  5  0");
  return lines;
}

struct Counter final : OverlapVisitor {
  void YearReached(int) override {}
  bool Overlap(int, const CalendarDate&) override { return true; }
  bool Cancelled() override { return false; }
};

void DailySubjectAgainst499DailyEvents(benchmark::State& state) {
  if (ParseEventLines(WorstCase()).check != EventsFileCheck::kUsable) {
    state.SkipWithError("the table did not load");
    return;
  }
  const OverlapMode mode = state.range(0) == 0 ? OverlapMode::kDate : OverlapMode::kDateTime;
  int32_t found = 0;
  for (auto _ : state) {
    RecurrenceCursor primary, secondary;
    if (PrepareOverlapSubject(eventTable, 1, mode, primary, secondary) != OverlapRefusal::kNone) {
      state.SkipWithError("the subject was refused");
      return;
    }
    Counter counter;
    found = WalkOverlaps(eventTable, {1, mode, 18000101, 20991231}, primary, secondary, counter).found;
    benchmark::DoNotOptimize(found);
  }
  state.counters["overlaps"] = found;
}
BENCHMARK(DailySubjectAgainst499DailyEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
