// The month view on a file of 500 events: the bytes the terminal presenter sends when the
// selected day moves by one (Left, Right: only the changed cells may go out), and the time
// from a month-changing key to the finished screen, that is the month's build, the drawing
// and the presenter's bytes; the build alone beside it. Then the bytes of a day move, a
// month change and a year change against the floor: what the changed cells need at the least.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "files/last_files.h"
#include "files/program_table.h"
#include "harness/headless_run.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/terminal/screen_presenter.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "shell/calendar_menu.h"
#include "views/calendar_view_date.h"
#include "views/month_calendar.h"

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

size_t Digits(int n) { return std::to_string(n).size(); }
// A CSI sequence with one count, left out when it is 1.
size_t CountedCsi(int n) { return 3 + (n > 1 ? Digits(n) : 0); }
size_t GlyphBytes(uint8_t ch) {
  std::string utf8;
  platform::AppendUtf8(utf8, platform::Cp437ToUnicode(ch));
  return utf8.size();
}
size_t PenBytes(const Pen& from, const Pen& to, ColourMode mode) {
  std::string sgr;
  AppendPenChange(sgr, &from, to, mode);
  return sgr.size();
}
Pen PenOf(const platform::Cell& cell) { return Pen{cell.fg, cell.bg}; }

// The shortest way from just after column c0 of row r0 (c0 81: past the last column, where
// only CR, CHA and CUP know the column) to column c of row r: CUP; or a row part (LFs, CUD,
// CUU) with a column part (CR and CUF, CHA, CUF, CUB or backspaces); or, on the same row, the
// cells between written over again where they are in the pen already set.
size_t ShortestMove(const platform::Frame& frame, Pen pen, int r0, int c0, int r, int c) {
  const size_t cup = 3 + Digits(r) + (c > 1 ? 1 + Digits(c) : 0);
  const size_t rowPart =
      r == r0 ? 0 : r > r0 ? std::min<size_t>(r - r0, CountedCsi(r - r0)) : CountedCsi(r0 - r);
  size_t columnPart = std::min<size_t>(1 + (c > 1 ? CountedCsi(c - 1) : 0), 3 + (c > 1 ? Digits(c) : 0));
  if (c0 <= platform::kColumns) {
    if (c == c0) columnPart = 0;
    else if (c > c0) columnPart = std::min(columnPart, CountedCsi(c - c0));
    else columnPart = std::min({columnPart, static_cast<size_t>(c0 - c), CountedCsi(c0 - c)});
  }
  size_t best = std::min(cup, rowPart + columnPart);
  if (r == r0 && c0 <= platform::kColumns && c > c0) {
    size_t over = 0;
    bool samePen = true;
    for (int col = c0; col < c; ++col) {
      samePen &= PenOf(frame.cells[r - 1][col - 1]) == pen;
      over += GlyphBytes(frame.cells[r - 1][col - 1].ch);
    }
    if (samePen) best = std::min(best, over);
  }
  return best;
}

// The fewest bytes that bring a terminal showing `before` to `after` in the presenter's
// terms: each changed cell's glyph, the pen change wherever the next changed cell's colours
// differ, and the shortest move between runs of changed cells (the first run is placed with
// CUP, the pen it starts with is free, the cursor, hidden on this view, costs nothing).
size_t FloorBytes(const platform::Frame& before, const platform::Frame& after, ColourMode mode) {
  size_t bytes = 0;
  std::optional<Pen> pen;
  int row0 = 0, column0 = 0;
  for (int row = 1; row <= platform::kRows; ++row)
    for (int col = 1; col <= platform::kColumns; ++col) {
      const platform::Cell& cell = after.cells[row - 1][col - 1];
      if (cell == before.cells[row - 1][col - 1]) continue;
      if (!pen) bytes += 3 + Digits(row) + (col > 1 ? 1 + Digits(col) : 0);
      else if (row != row0 || col != column0) bytes += ShortestMove(after, *pen, row0, column0, row, col);
      if (pen && !(*pen == PenOf(cell))) bytes += PenBytes(*pen, PenOf(cell), mode);
      pen = PenOf(cell);
      bytes += GlyphBytes(cell.ch);
      row0 = row;
      column0 = col + 1;
    }
  return bytes;
}

// A day move (Right), a month change (the letter "A": April) and a year change (Ctrl+Right)
// from 15 March 1994, each presented after the screen before it, as a session sends them.
void BytesAgainstTheFloor(benchmark::State& state, ColourMode mode) {
  harness::Headless run = OpenMonthView();
  const harness::Input keys[] = {harness::Right, 'A', harness::Extended(platform::scan::kCtrlRight)};
  const char* names[] = {"day_move", "month_change", "year_change"};
  std::vector<platform::Frame> frames{platform::ConFrame()};
  for (const harness::Input& key : keys) {
    run.Keys({key});
    frames.push_back(platform::ConFrame());
  }
  std::vector<size_t> sent(std::size(keys));
  for (auto _ : state) {
    ScreenPresenter presenter(mode, CursorStyle::kDecscusr);
    (void)presenter.Present(frames[0]);
    for (size_t k = 0; k < sent.size(); ++k) sent[k] = presenter.Present(frames[k + 1]).size();
  }
  for (size_t k = 0; k < sent.size(); ++k) {
    const size_t floor = FloorBytes(frames[k], frames[k + 1], mode);
    state.counters[std::string(names[k]) + "_bytes"] = static_cast<double>(sent[k]);
    state.counters[std::string(names[k]) + "_floor"] = static_cast<double>(floor);
    if (sent[k] * 10 > floor * 11) state.SkipWithError("a key sent more than a tenth over the floor");
  }
}

void BuildTheMonth(benchmark::State& state) {
  harness::Headless run = OpenMonthView();  // the table loaded
  for (auto _ : state) FillMonthCalendar(eventTable, 1994, 3, monthCalendar);
}

}  // namespace

BENCHMARK_CAPTURE(PresentADayMove, sixteen_colours, ColourMode::kSixteenColours)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PresentADayMove, colours_256, ColourMode::k256Colours)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PresentADayMove, true_colour, ColourMode::kTrueColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthChangingKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTheMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BytesAgainstTheFloor, sixteen_colours, ColourMode::kSixteenColours)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BytesAgainstTheFloor, colours_256, ColourMode::k256Colours)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BytesAgainstTheFloor, true_colour, ColourMode::kTrueColour)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
