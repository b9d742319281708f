#pragma once
// The terminal's private modes that the program sets while it runs, what the terminal said
// of each at start-up (DECRQM), and the sequences made from that: those that set the modes,
// and those that put back what was there. A mode the terminal reported is put back as it
// was; one it did not report goes back to the terminal's default, and only where the
// program changed it.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::terminal {

enum TrackedMode : uint8_t {
  kAlternateScreen,  // 1049
  kCursorShown,      // 25
  kMouseButtons,     // 1000
  kMouseDrags,       // 1002
  kMouseMotion,      // 1003
  kMouseSgr,         // 1006
  kAltSendsEscape,   // 1036
  kBracketedPaste,   // 2004
  kTrackedModeCount,
};

// The DECRPM answer: none came, 0 the terminal does not know the mode, 1 set, 2 reset,
// 3 or 4 set or reset for good.
enum class ModeState : uint8_t { kNotReported, kUnknown, kSet, kReset, kFixed };

struct ModeReport {
  ModeState modes[kTrackedModeCount] = {};
  bool complete = false;  // the device attributes answered after the modes: no more will come
};

// Asks for each tracked mode, then for the device attributes, which every terminal answers
// and answers last.
std::string ModeQueries();
// The answers among the bytes the terminal sent (which may hold typed keys as well).
ModeReport ReadModeAnswers(std::string_view bytes);

struct ModeSequences {
  std::string setUp;        // alternate screen, key and mouse modes, bracketed paste
  std::string modesBack;    // the key, mouse and paste modes as they were
  std::string screenBack;   // the cursor's visibility and the screen as they were
};
// `xtermModes`: xterm's key and mouse modes are used on this terminal.
ModeSequences ProgramModes(const ModeReport& report, bool xtermModes);

}  // namespace platform::terminal
