#include "platform/terminal/terminal_modes.h"

#include <cstddef>

namespace platform::terminal {

namespace {

struct ModeRow {
  int number;
  bool defaultOn;  // the terminal's own setting when nobody changed it
};
constexpr ModeRow kModes[kTrackedModeCount] = {
    {1049, false}, {25, true},    {1000, false}, {1002, false},
    {1003, false}, {1006, false}, {1036, false}, {2004, false},
};
static_assert(kModes[kAltSendsEscape].number == 1036 && kModes[kBracketedPaste].number == 2004);

std::string ModeSequence(TrackedMode mode, bool on) {
  return "\x1b[?" + std::to_string(kModes[mode].number) + (on ? "h" : "l");
}

// A mode the program set: as reported, or its default when unreported. One the terminal
// does not know, or holds for good, it never changed.
std::string PutBack(const ModeReport& report, TrackedMode mode) {
  switch (report.modes[mode]) {
    case ModeState::kSet: return ModeSequence(mode, true);
    case ModeState::kReset: return ModeSequence(mode, false);
    case ModeState::kNotReported: return ModeSequence(mode, kModes[mode].defaultOn);
    default: return "";
  }
}

bool Reported(const ModeReport& report, TrackedMode mode) {
  return report.modes[mode] == ModeState::kSet || report.modes[mode] == ModeState::kReset;
}

ModeState StateOf(int value) {
  switch (value) {
    case 0: return ModeState::kUnknown;
    case 1: return ModeState::kSet;
    case 2: return ModeState::kReset;
    case 3:
    case 4: return ModeState::kFixed;
    default: return ModeState::kNotReported;
  }
}

void Record(ModeReport& report, int number, int value) {
  for (int mode = 0; mode < kTrackedModeCount; ++mode)
    if (kModes[mode].number == number) report.modes[mode] = StateOf(value);
}

// Reads "digits;digits..." from `at`: the first two numbers (-1 when missing), and where
// they end; later numbers (the device attributes' list) are of no interest.
size_t ReadNumbers(std::string_view s, size_t at, int& first, int& second) {
  int* numbers[2] = {&first, &second};
  int index = 0;
  first = second = -1;
  for (; at < s.size(); ++at) {
    const char c = s[at];
    if (c == ';') {
      if (index < 2) ++index;
    } else if (c >= '0' && c <= '9') {
      if (index > 1) continue;
      int& n = *numbers[index];
      n = n < 0 ? c - '0' : n < 100000 ? n * 10 + (c - '0') : n;
    } else {
      break;
    }
  }
  return at;
}

}  // namespace

std::string ModeQueries() {
  std::string queries;
  for (const ModeRow& row : kModes) queries += "\x1b[?" + std::to_string(row.number) + "$p";
  return queries + "\x1b[c";
}

ModeReport ReadModeAnswers(std::string_view bytes) {
  ModeReport report;
  for (size_t at = bytes.find("\x1b[?"); at != std::string_view::npos; at = bytes.find("\x1b[?", at + 1)) {
    int number = -1, value = -1;
    const size_t end = ReadNumbers(bytes, at + 3, number, value);
    if (bytes.substr(end, 2) == "$y") Record(report, number, value);
    else if (bytes.substr(end, 1) == "c") report.complete = true;
  }
  return report;
}

ModeSequences ProgramModes(const ModeReport& report, bool xtermModes) {
  ModeSequences s;
  s.setUp = ModeSequence(kAlternateScreen, true);
  if (xtermModes) {
    // Alt sends ESC only where the terminal said how it was, so it can be put back
    if (Reported(report, kAltSendsEscape)) s.setUp += ModeSequence(kAltSendsEscape, true);
    s.setUp += "\x1b[>4;1m";  // modifyOtherKeys
    for (TrackedMode mode : {kMouseButtons, kMouseDrags, kMouseMotion, kMouseSgr})
      s.setUp += ModeSequence(mode, true);
    for (TrackedMode mode : {kMouseSgr, kMouseMotion, kMouseDrags, kMouseButtons}) s.modesBack += PutBack(report, mode);
    s.modesBack += "\x1b[>4m";  // modifyOtherKeys to its initial value: it cannot be asked safely
    if (Reported(report, kAltSendsEscape)) s.modesBack += PutBack(report, kAltSendsEscape);
  }
  s.setUp += ModeSequence(kBracketedPaste, true);
  s.modesBack += PutBack(report, kBracketedPaste);
  s.screenBack = PutBack(report, kCursorShown) + PutBack(report, kAlternateScreen);
  return s;
}

}  // namespace platform::terminal
