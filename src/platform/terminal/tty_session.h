#pragma once
// The program's hold on /dev/tty: raw mode, the alternate screen and the key, mouse and
// paste modes while it runs, and the terminal as it was on every way out: a normal end,
// atexit, std::terminate, the terminating and crash signals (restored, then raised again),
// and a suspension (restored on SIGTSTP, set up again on SIGCONT). The modes a terminal
// can report are asked for once at the start and put back as they were; the rest go back to
// the terminal's defaults where the program changed them. Resizes and continuations are
// written to a pipe that the input wait watches.

#include <cstddef>
#include <string>

namespace platform::terminal {

struct TtyModes {
  bool xtermModes = false;    // Alt sends ESC, modifyOtherKeys, mouse reports with motion (SGR)
  bool linuxConsole = false;  // its cursor shapes and bell to put back
  int answerWaitMs = 200;     // how long the terminal may take to report its modes
};

// What the program changed that no terminal reports, so the end puts back the default.
enum TtyChange : int { kCursorShapeChanged = 1, kBellChanged = 2 };
void NoteTtyChange(int changes);

// Opens /dev/tty and keeps its settings; false (with the reason) when there is none.
[[nodiscard]] bool OpenTty(std::string& error);
// Raw mode and the modes asked for; the first time, installs the signal handlers and asks
// the terminal which of the modes it has set (its answers stay input for the key decoder,
// which drops them, as it drops any that come late).
void EnterProgramMode(const TtyModes& modes);
// Restores the terminal; does nothing when it is not in program mode. Safe in a handler.
void LeaveProgramMode();
// The same, leaving a last text on the main screen after the restore.
void LeaveProgramMode(const std::string& lastText);

struct TtySize {
  int columns = 80;
  int rows = 25;
};
TtySize QueryTtySize();

void WriteTty(const std::string& bytes);
// The bytes that have arrived, without waiting; 0 when none.
size_t ReadTty(char* buffer, size_t size);

enum TtyWake : int { kTtyInput = 1, kTtyRepaint = 2, kTtyGone = 4 };
// Waits up to ms milliseconds (negative: without end) for input, a resize or continuation
// (kTtyRepaint, taken from the pipe) or a hang-up; answers the TtyWake bits, 0 on time-out.
int WaitForTty(int ms);

// The fd of /dev/tty, for the Linux console's requests; -1 when closed.
int TtyFd();

}  // namespace platform::terminal
