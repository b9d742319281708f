// Bytes the terminal presenter sends into a pseudo-terminal for the MAIN screen with its help
// panel, as the program draws it: the first whole screen, and one move of the panel's
// highlight (two lines of the panel change colours; only their cells may be sent). And the
// time of a wake-up that finds the screen as it was, with its cells compared and without.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "harness/headless_run.h"
#include "platform/console.h"
#include "platform/terminal/screen_presenter.h"

using namespace platform;
using namespace platform::terminal;

namespace {

// The real MAIN screen with its panel, and the same screen after one Down in the panel.
void MainScreens(Frame& first, Frame& moved) {
  harness::Headless run = harness::StartInstalled();
  run.Keys({harness::Enter, harness::Enter});
  first = ConFrame();
  run.Keys({harness::Down});
  moved = ConFrame();
}

// Writes into the terminal side of a pseudo-terminal and takes it out at the other end.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) std::abort();
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  ~PseudoTerminal() {
    close(master_);
    close(slave_);
  }
  void Send(const std::string& bytes) {
    constexpr size_t kChunk = 1024;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
      const size_t n = std::min(kChunk, bytes.size() - at);
      if (write(slave_, bytes.data() + at, n) != static_cast<ssize_t>(n)) std::abort();
      Drain();
    }
  }

 private:
  void Drain() {
    char buffer[4096];
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, 0) > 0 && read(master_, buffer, sizeof buffer) > 0) {
    }
  }
  int master_ = -1, slave_ = -1;
};

void PresentMainScreen(benchmark::State& state, ColourMode mode) {
  Frame first, moved;
  MainScreens(first, moved);
  PseudoTerminal pty;
  size_t firstBytes = 0, moveBytes = 0;
  for (auto _ : state) {
    ScreenPresenter presenter(mode, CursorStyle::kDecscusr);
    const std::string whole = presenter.Present(first);
    const std::string move = presenter.Present(moved);
    pty.Send(whole);
    pty.Send(move);
    firstBytes = whole.size();
    moveBytes = move.size();
  }
  state.counters["first_screen_bytes"] = static_cast<double>(firstBytes);
  state.counters["highlight_move_bytes"] = static_cast<double>(moveBytes);
  if (moveBytes >= 400) state.SkipWithError("moving the highlight sent 400 bytes or more");
}

// The program wakes many times a second while it waits; most of those wake-ups find no cell
// written since the last, which the terminal backend tells the presenter.
void PresentAnUnchangedScreen(benchmark::State& state, bool cellsWritten) {
  Frame first, moved;
  MainScreens(first, moved);
  ScreenPresenter presenter(ColourMode::kSixteenColours, CursorStyle::kDecscusr);
  (void)presenter.Present(first);
  for (auto _ : state) benchmark::DoNotOptimize(presenter.Present(first, cellsWritten));
}

}  // namespace

BENCHMARK_CAPTURE(PresentAnUnchangedScreen, cells_compared, true);
BENCHMARK_CAPTURE(PresentAnUnchangedScreen, none_written, false);
BENCHMARK_CAPTURE(PresentMainScreen, sixteen_colours, ColourMode::kSixteenColours);
BENCHMARK_CAPTURE(PresentMainScreen, colours_256, ColourMode::k256Colours);
BENCHMARK_CAPTURE(PresentMainScreen, true_colour, ColourMode::kTrueColour);

BENCHMARK_MAIN();
