// Bytes the terminal presenter sends into a pseudo-terminal for the MAIN screen with its help
// panel: the first whole screen, and one move of the panel's highlight (two lines of the
// panel change colours; only their cells may be sent).

#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/terminal/screen_presenter.h"

using namespace platform;
using namespace platform::terminal;

namespace {

constexpr uint8_t kWhite = 15, kYellow = 14, kLightGrey = 7, kMagenta = 5, kBlue = 1;
constexpr int kPanelLeft = 11, kPanelTop = 3, kPanelWidth = 60, kPanelLines = 10;

const char* const kPanelTexts[kPanelLines] = {
    "C  Calendar of events", "N  Names and addresses", "Q  Notes", "I  Decimal calculator",
    "+  Sound on", "-  Sound off", "F1 Help on this screen", "ESC Leave the program",
    "", "Choose a line with the arrow keys and press Enter",
};

void WriteAt(int column, int row, const std::string& text) {
  ConGotoXY(column, row);
  ConWrite(text);
}

void DrawPanelLine(int line, bool highlighted) {
  ConSetBackground(highlighted ? kLightGrey : kMagenta);
  ConSetForeground(highlighted ? kMagenta : kWhite);
  std::string text = std::string("\xBA ") + kPanelTexts[line];
  text.resize(kPanelWidth - 1, ' ');
  WriteAt(kPanelLeft, kPanelTop + 1 + line, text + "\xBA");
}

// The MAIN screen: white on blue, a title row, the help panel with line `highlight` lit.
Frame MainScreen(int highlight) {
  ConWindow(1, 1, kColumns, kRows);
  ConSetBackground(kBlue);
  ConSetForeground(kWhite);
  ConClearScreen();
  WriteAt(1, 1, " V7-MAIN");
  ConSetForeground(kYellow);
  WriteAt(28, 1, "V E S P R A   Main Menu");
  ConSetForeground(kWhite);
  WriteAt(3, 19, "Program: C:\\VESPRA\\VESPRA.EXE");
  WriteAt(3, 20, "Last logon: Tuesday, 22 December 2026   9:15 am");
  WriteAt(3, 21, "Sound is On");
  ConSetBackground(kMagenta);
  const std::string horizontal(kPanelWidth - 2, '\xCD');
  WriteAt(kPanelLeft, kPanelTop, "\xC9" + horizontal + "\xBB");
  for (int line = 0; line < kPanelLines; ++line) DrawPanelLine(line, line == highlight);
  ConSetBackground(kMagenta);
  ConSetForeground(kWhite);
  WriteAt(kPanelLeft, kPanelTop + kPanelLines + 1, "\xC8" + horizontal + "\xBC");
  ConSetCursorShape(1, 0);
  return ConFrame();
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
  const Frame first = MainScreen(0);
  const Frame moved = MainScreen(1);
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

}  // namespace

BENCHMARK_CAPTURE(PresentMainScreen, sixteen_colours, ColourMode::kSixteenColours);
BENCHMARK_CAPTURE(PresentMainScreen, colours_256, ColourMode::k256Colours);
BENCHMARK_CAPTURE(PresentMainScreen, true_colour, ColourMode::kTrueColour);

BENCHMARK_MAIN();
