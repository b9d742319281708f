#include "platform/terminal/terminal_backend.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/host/host_backend.h"
#include "platform/terminal/input_stream.h"
#include "platform/terminal/linux_console.h"
#include "platform/terminal/pc_key_table.h"
#include "platform/terminal/screen_presenter.h"
#include "platform/terminal/terminal_kind.h"
#include "platform/terminal/tty_session.h"
#include "platform/terminal/virtual_mouse.h"

namespace platform {

namespace {

using namespace terminal;
using namespace host;

constexpr int kShortestBell = 10;  // the 2 ms click makes no sound on a terminal bell
constexpr int kRestingX = kMouseRestX, kRestingY = kMouseRestY;

uint8_t ShiftFlagsOfModifiers(uint8_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & kModShift) flags |= kLeftShift;
  if (modifiers & kModCtrl) flags |= kCtrl;
  if (modifiers & kModAlt) flags |= kAlt;
  return flags;
}

class TerminalBackend final : public HostBackend {
 public:
  explicit TerminalBackend(const TerminalKind& kind)
      : kind_(kind),
        presenter_(kind.colours, kind.linuxConsole ? CursorStyle::kLinuxConsole : CursorStyle::kDecscusr),
        input_(kind.keys, kind.escapeDelayMs),
        consoleShift_(ReadConsoleShiftFlags(TtyFd()).has_value()) {
    TakeSize();
  }
  ~TerminalBackend() override { LeaveProgramMode(); }

  int StartVideoMode() override { return VideoModeOf(kind_); }
  bool KeyWaiting() override;
  KeyStroke ReadKey() override;
  void FlushTypeAhead() override;
  void FlushTypeAheadKeepingPaste() override;
  uint8_t ShiftFlags() override;
  void WaitForInput(int ms) override;

  bool MouseReset() override;
  MouseState ReadMouse() override;
  void SetMousePosition(int x, int y) override { mouse_.SetPosition(x, y); }

  void Tone(int hertz, int milliseconds) override;
  void Delay(int milliseconds) override;

  [[noreturn]] void Exit(int code) override;

 private:
  void Present();
  void TakeSize();
  void Resized();
  bool Gather();
  void Decode();
  bool InputReady();
  int WaitTime(int64_t deadline) const;

  TerminalKind kind_;
  ScreenPresenter presenter_;
  InputStream input_;
  std::deque<KeyStroke> keys_;
  uint8_t lastModifiers_ = 0;
  VirtualMouse mouse_;
  bool mouseOn_ = false;
  ScreenSize size_;
  bool consoleShift_;
  uint64_t presentedWrites_ = 0;  // the console's count of cell writes at the last Present
};

void TerminalBackend::Present() {
  // most wake-ups find the console as it was: its cells are then not compared at all
  const bool cellsMayHaveChanged = console.cellWrites != presentedWrites_;
  presentedWrites_ = console.cellWrites;
  const std::string bytes = presenter_.Present(ConFrame(), cellsMayHaveChanged);
  if (!bytes.empty()) WriteTty(bytes);
  if (CursorVisible(ConFrame())) NoteTtyChange(kCursorShapeChanged);  // the presenter set its shape
}

// After a resize or a return from suspension everything is drawn again; what was typed for
// a screen that can no longer be seen is dropped.
void TerminalBackend::TakeSize() {
  const TtySize tty = QueryTtySize();
  size_ = ScreenSize{tty.columns, tty.rows};
  presenter_.Resize(tty.columns, tty.rows);
  if (!size_.HoldsPcScreen()) {
    keys_.clear();
    mouse_.Reset();
  }
}

// What arrived before a resize is judged by the size it was typed at.
void TerminalBackend::Resized() {
  Decode();
  TakeSize();
}

// Takes what the terminal has delivered, without waiting, after a resize the input wait has
// not seen yet; true when there was one.
bool TerminalBackend::Gather() {
  const bool resized = (WaitForTty(0) & kTtyRepaint) != 0;
  if (resized) Resized();
  Decode();
  return resized;
}

// Sorts what has arrived into keys and mouse reports, or drops it while the terminal is too
// small for anything of the program to be seen.
void TerminalBackend::Decode() {
  char buffer[4096];
  const int64_t now = MonotonicMilliseconds();
  for (size_t n; (n = ReadTty(buffer, sizeof buffer)) > 0;) input_.Arrive(std::string_view(buffer, n), now);
  input_.Settle(now);
  const bool seen = size_.HoldsPcScreen();
  while (input_.HasEvent()) {
    const InputEvent event = input_.TakeEvent();
    if (!seen) continue;
    if (event.kind == InputEvent::kKey) {
      keys_.push_back(event.key);
      lastModifiers_ = event.modifiers;
    } else if (mouseOn_) {
      mouse_.Queue(event.mouse);
    }
  }
}

bool TerminalBackend::InputReady() {
  const bool mouseNews = mouse_.TakeFresh();
  return !keys_.empty() || mouseNews;
}

bool TerminalBackend::KeyWaiting() {
  Gather();
  return !keys_.empty();
}

KeyStroke TerminalBackend::ReadKey() {
  if (keys_.empty()) return KeyStroke{};
  const KeyStroke key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalBackend::FlushTypeAhead() {
  Gather();
  keys_.clear();
}

void TerminalBackend::FlushTypeAheadKeepingPaste() {
  Gather();
  std::erase_if(keys_, [](const KeyStroke& key) { return !key.pasted; });
}

uint8_t TerminalBackend::ShiftFlags() {
  if (consoleShift_) {
    if (const std::optional<uint8_t> flags = ReadConsoleShiftFlags(TtyFd())) return *flags;
  }
  return ShiftFlagsOfModifiers(lastModifiers_);
}

// Until the deadline (-1: none), or until a waiting escape is settled if that comes first.
int TerminalBackend::WaitTime(int64_t deadline) const {
  const int64_t now = MonotonicMilliseconds();
  int64_t wait = deadline < 0 ? -1 : std::max<int64_t>(0, deadline - now);
  if (const int64_t settle = input_.SettleTime(); settle >= 0) {
    const int64_t untilSettled = std::max<int64_t>(0, settle - now);
    wait = wait < 0 ? untilSettled : std::min(wait, untilSettled);
  }
  return static_cast<int>(std::min<int64_t>(wait, INT_MAX));
}

void TerminalBackend::WaitForInput(int ms) {
  Gather();  // first, so that the frame goes out at the size the terminal has now
  Present();
  if (InputReady()) return;
  const int64_t deadline = ms < 0 ? -1 : MonotonicMilliseconds() + ms;
  for (;;) {
    const int wake = WaitForTty(WaitTime(deadline));
    if (wake & kTtyGone) Exit(1);  // the terminal hung up: nobody is left to answer
    bool resized = (wake & kTtyRepaint) != 0;
    if (resized) Resized();
    else resized = Gather();
    if (resized) {
      Present();
      return;
    }
    if (InputReady()) return;
    if (deadline >= 0 && MonotonicMilliseconds() >= deadline) return;
  }
}

bool TerminalBackend::MouseReset() {
  mouseOn_ = kind_.xtermModes;
  mouse_.Reset();
  mouse_.SetPosition(kRestingX, kRestingY);
  return mouseOn_;
}

MouseState TerminalBackend::ReadMouse() {
  Gather();
  return mouse_.Read();
}

void TerminalBackend::Tone(int hertz, int milliseconds) {
  Present();
  if (kind_.linuxConsole) {
    WriteTty(LinuxToneSequence(hertz, milliseconds));
    NoteTtyChange(kBellChanged);
  } else if (milliseconds >= kShortestBell) {
    WriteTty("\a");
  }
  SleepMilliseconds(milliseconds);
}

void TerminalBackend::Delay(int milliseconds) {
  Present();
  SleepMilliseconds(milliseconds);
}


// What the program left on its screen at the end (the shutdown's notice block) stays in
// the terminal below the shell's last line, as it stayed on the PC's screen.
std::string FinalScreenText(const Frame& frame) {
  int lastRow = 0;
  for (int row = 1; row <= kRows; ++row)
    for (const Cell& cell : frame.cells[row - 1])
      if (cell.ch != ' ' && cell.ch != 0) lastRow = row;
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    int end = kColumns;
    while (end > 0 && (frame.cells[row - 1][end - 1].ch == ' ' || frame.cells[row - 1][end - 1].ch == 0))
      --end;
    for (int col = 0; col < end; ++col)
      AppendUtf8(text, Cp437ToUnicode(frame.cells[row - 1][col].ch));
    text += "\r\n";
  }
  return text;
}

void TerminalBackend::Exit(int code) {
  Present();
  LeaveProgramMode(FinalScreenText(ConFrame()));
  std::exit(code);
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend() {
  std::string error;
  if (!OpenTty(error)) {
    std::fprintf(stderr, "vespra: %s\n", error.c_str());
    return nullptr;
  }
  const TerminalKind kind = DescribeTerminal(EnvironmentOfProcess());
  EnterProgramMode(TtyModes{kind.xtermModes, kind.linuxConsole, kind.answerWaitMs});
  return std::make_unique<TerminalBackend>(kind);
}

}  // namespace platform
