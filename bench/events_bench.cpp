// The events list: a search over a full table of 500 rows that finds nothing (so every row's
// three texts are made and tried), one full redraw of the list, and the bytes the terminal
// presenter sends when the highlight moves by one line (as for the MAIN panel).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "events/event_matcher.h"
#include "files/last_files.h"
#include "files/program_table.h"
#include "harness/headless_run.h"
#include "platform/console.h"
#include "platform/terminal/screen_presenter.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"
#include "toolkit/record_search.h"

namespace {

// 500 rows: 250 user events of every frequency (half of them with a name filled from the
// date) and 250 standard ones, in the file's own line form.
std::string FullFile() {
  std::string file;
  for (int k = 0; k < kMaxEvents; ++k) {
    const int frequency = k % 38 + 1;
    const int kind = k < kMaxEvents / 2 ? 1 : 2;
    char line[80];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d 2099 12 31 %2d 30 %2d 45 Event number %-17d %2d %2d %2d",
                  kind, 1990 + k % 50, k % 12 + 1, k % 28 + 1, k % 24, (k + 1) % 24, k, frequency,
                  k % 35 + 1, frequency == 17 ? k % 7 : 0);
    file += std::string(line) + "\r\n";
  }
  return file;
}

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size(); at = file.find('\n', at) + 1)
    lines.push_back(file.substr(at, file.find('\r', at) - at));
  return lines;
}

void SearchAFullTableThatFindsNothing(benchmark::State& state) {
  if (ParseEventLines(Lines(FullFile())).check != EventsFileCheck::kUsable) {
    state.SkipWithError("the table did not load");
    return;
  }
  const std::vector<std::string> terms = SplitSearchTerms("zzzz");
  for (auto _ : state) {
    EventMatcher matcher;
    benchmark::DoNotOptimize(SearchRecords(terms, 1, Direction::kDown, eventTable.count, matcher));
  }
  state.counters["rows"] = eventTable.count;
}

// The events list open on the full file.
harness::Headless OpenList() {
  harness::Headless run;
  run.Install();
  run.StartCalendar(FullFile());
  run.Keys({harness::Enter, 'L'});
  return run;
}

// Ctrl+PgDn sets the search direction and redraws the whole list; 'q' is a key the list
// does nothing with, so its pass redraws only the highlighted line and the panel under it:
// the difference of the two is the full redraw.
void RedrawTheList(benchmark::State& state, bool full) {
  harness::Headless run = OpenList();
  const harness::Input key = full ? harness::Input(harness::Extended(platform::scan::kCtrlPgDn)) : harness::Input('q');
  for (auto _ : state) {
    run.Keys({key});
    run.ClearTones();
  }
}

// The bytes of one move of the highlight, after the whole first screen.
void PresentAHighlightMove(benchmark::State& state) {
  using namespace platform::terminal;
  harness::Headless run = OpenList();
  const platform::Frame first = platform::ConFrame();
  run.Keys({harness::Down});
  const platform::Frame moved = platform::ConFrame();
  size_t firstBytes = 0, moveBytes = 0;
  for (auto _ : state) {
    ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
    firstBytes = presenter.Present(first).size();
    moveBytes = presenter.Present(moved).size();
  }
  state.counters["first_screen_bytes"] = static_cast<double>(firstBytes);
  state.counters["highlight_move_bytes"] = static_cast<double>(moveBytes);
}

}  // namespace

BENCHMARK(SearchAFullTableThatFindsNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RedrawTheList, full_redraw, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RedrawTheList, highlight_pass, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(PresentAHighlightMove)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
