// The month view on a file of 500 events: the bytes the terminal presenter sends when the
// selected day moves by one (Left, Right: only the changed cells may go out), and the time
// from a month-changing key to the finished screen, that is the month's build, the drawing
// and the presenter's bytes; the build alone beside it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "events/calendar_menu.h"
#include "files/last_files.h"
#include "harness/headless_run.h"
#include "platform/console.h"
#include "platform/terminal/screen_presenter.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "views/calendar_build.h"
#include "views/calendar_view_date.h"

namespace {

using namespace platform::terminal;

// 500 events that all reach into the 1990s and later: daily, weekly and monthly rules and
// the yearly ones, many of them timed, a few standard events after them.
std::string FullFile() {
  std::string file;
  constexpr int kEvents = 500, kStandard = 40;
  for (int k = 0; k < kEvents; ++k) {
    const int frequency = k % 38 + 1;
    const int kind = k < kEvents - kStandard ? 1 : 2;
    const bool timed = k % 3 != 0;
    char line[80];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d 2099 12 31 %2d %2d %2d %2d Busy event %-19d %2d %2d %2d\r\n",
                  kind, 1990 + k % 5, k % 12 + 1, k % 28 + 1, timed ? 8 + k % 10 : 0, timed ? k % 4 * 15 : 1,
                  timed ? 9 + k % 10 : 0, timed ? 30 : 1, k, frequency, k % 36 + 1,
                  frequency == 17 ? k % 7 : 0);
    file += line;
  }
  return file;
}

// The month view of March 1994 opened from the calendar menu on the full file.
harness::Headless OpenMonthView() {
  harness::Headless run;
  run.Install();
  run.StartCalendar(FullFile(), [] { calendarView.calendarViewDate = {1994, 3, 15}; });
  run.Keys({harness::Enter, 'M'});
  return run;
}

// The bytes of one day move after the whole first screen, Right and then back Left.
void PresentADayMove(benchmark::State& state, ColourMode mode) {
  harness::Headless run = OpenMonthView();
  const platform::Frame first = platform::ConFrame();
  run.Keys({harness::Right});
  const platform::Frame right = platform::ConFrame();
  run.Keys({harness::Left});
  const platform::Frame left = platform::ConFrame();
  size_t firstBytes = 0, rightBytes = 0, leftBytes = 0;
  for (auto _ : state) {
    ScreenPresenter presenter(mode, CursorStyle::kDecscusr);
    firstBytes = presenter.Present(first).size();
    rightBytes = presenter.Present(right).size();
    leftBytes = presenter.Present(left).size();
  }
  state.counters["first_screen_bytes"] = static_cast<double>(firstBytes);
  state.counters["right_key_bytes"] = static_cast<double>(rightBytes);
  state.counters["left_key_bytes"] = static_cast<double>(leftBytes);
  if (rightBytes >= 1500 || leftBytes >= 1500) state.SkipWithError("a day move sent 1500 bytes or more");
}

// Ctrl+Right and Ctrl+Left in turn: a year on and back, each a new month to build and draw,
// up to the presenter's last byte.
void MonthChangingKey(benchmark::State& state) {
  harness::Headless run = OpenMonthView();
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  (void)presenter.Present(platform::ConFrame());
  bool forward = true;
  size_t bytes = 0;
  for (auto _ : state) {
    run.Keys({harness::Extended(forward ? platform::scan::kCtrlRight : platform::scan::kCtrlLeft)});
    bytes = presenter.Present(platform::ConFrame()).size();
    forward = !forward;
  }
  int entries = 0;
  for (int day = 1; day <= monthCalendar.monthLength; ++day) entries += monthCalendar.dayCount[day];
  state.counters["month_entries"] = entries;
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BuildTheMonth(benchmark::State& state) {
  harness::Headless run = OpenMonthView();  // the table loaded
  for (auto _ : state) FillMonthCalendar(1994, 3);
}

}  // namespace

BENCHMARK_CAPTURE(PresentADayMove, sixteen_colours, ColourMode::kSixteenColours)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PresentADayMove, colours_256, ColourMode::k256Colours)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PresentADayMove, true_colour, ColourMode::kTrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthChangingKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTheMonth)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
