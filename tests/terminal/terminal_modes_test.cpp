// What the terminal reports of its modes at the start, and the sequences that set the
// program's modes and put the terminal's back.

#include "platform/terminal/terminal_modes.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::terminal;

namespace {

ModeReport Reported(std::initializer_list<std::pair<TrackedMode, ModeState>> states) {
  ModeReport report;
  for (const auto& [mode, state] : states) report.modes[mode] = state;
  report.complete = true;
  return report;
}

}  // namespace

TEST(TerminalModes, TheQuestionsAndTheAnswersAmongTypedKeys) {
  // DECRQM "CSI ? Ps $ p" for each mode, then the primary device attributes "CSI c"
  EXPECT_EQ(ModeQueries(),
            "\x1b[?1049$p\x1b[?25$p\x1b[?1000$p\x1b[?1002$p\x1b[?1003$p\x1b[?1006$p\x1b[?1036$p\x1b[?2004$p\x1b[c");
  // DECRPM "CSI ? Ps ; Pm $ y": 0 unknown, 1 set, 2 reset, 3 and 4 for good
  const ModeReport report = ReadModeAnswers(
      "x\x1b[?1036;1$y\x1b[?2004;2$yq\x1b[?1000;0$y\x1b[?1006;3$y\x1b[?1047;1$y\x1b[?25;4$y\x1b[?64;1;2;6;22c");
  EXPECT_TRUE(report.complete);
  EXPECT_EQ(report.modes[kAltSendsEscape], ModeState::kSet);
  EXPECT_EQ(report.modes[kBracketedPaste], ModeState::kReset);
  EXPECT_EQ(report.modes[kMouseButtons], ModeState::kUnknown);
  EXPECT_EQ(report.modes[kMouseSgr], ModeState::kFixed);
  EXPECT_EQ(report.modes[kCursorShown], ModeState::kFixed);
  for (TrackedMode mode : {kAlternateScreen, kMouseDrags, kMouseMotion}) {
    SCOPED_TRACE(int(mode));
    EXPECT_EQ(report.modes[mode], ModeState::kNotReported);
  }
  // the device attributes not yet come: more answers may follow
  EXPECT_FALSE(ReadModeAnswers("\x1b[?1036;1$y\x1b[?2004;2$y").complete);
  EXPECT_FALSE(ReadModeAnswers("\x1b[?1036;1$y\x1b[?6").complete);
}

TEST(TerminalModes, WhatWasReportedComesBackAndTheRestOnlyWhereTheProgramChangedIt) {
  struct Case {
    const char* name;
    bool xtermModes;
    ModeReport report;
    const char* setUp;
    const char* modesBack;
    const char* screenBack;
  };
  const Case cases[] = {
      // nothing reported: every mode the program set goes back to its default; Alt sends
      // ESC is left alone, as it may have been either way
      {"no answers", true, ModeReport{},
       "\x1b[?1049h\x1b[>4;1m\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h",
       "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[>4m\x1b[?2004l", "\x1b[?25h\x1b[?1049l"},
      {"Alt sends ESC and the paste mode were on, the cursor hidden",
       true,
       Reported({{kAltSendsEscape, ModeState::kSet},
                 {kBracketedPaste, ModeState::kSet},
                 {kMouseButtons, ModeState::kSet},
                 {kMouseDrags, ModeState::kReset},
                 {kMouseMotion, ModeState::kReset},
                 {kMouseSgr, ModeState::kReset},
                 {kCursorShown, ModeState::kReset},
                 {kAlternateScreen, ModeState::kReset}}),
       "\x1b[?1049h\x1b[?1036h\x1b[>4;1m\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h",
       "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000h\x1b[>4m\x1b[?1036h\x1b[?2004h", "\x1b[?25l\x1b[?1049l"},
      {"Alt sends ESC was off", true, Reported({{kAltSendsEscape, ModeState::kReset}}),
       "\x1b[?1049h\x1b[?1036h\x1b[>4;1m\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h",
       "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[>4m\x1b[?1036l\x1b[?2004l", "\x1b[?25h\x1b[?1049l"},
      // modes the terminal does not know, or holds for good, are never changed back; a
      // program started on the alternate screen leaves it there
      {"unknown and fixed modes", true,
       Reported({{kAltSendsEscape, ModeState::kUnknown},
                 {kBracketedPaste, ModeState::kFixed},
                 {kMouseMotion, ModeState::kUnknown},
                 {kAlternateScreen, ModeState::kSet}}),
       "\x1b[?1049h\x1b[>4;1m\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h",
       "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[>4m", "\x1b[?25h\x1b[?1049h"},
      // the Linux console and the like: no xterm key or mouse modes, nothing asked
      {"no xterm modes", false, ModeReport{}, "\x1b[?1049h\x1b[?2004h", "\x1b[?2004l", "\x1b[?25h\x1b[?1049l"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModeSequences s = ProgramModes(c.report, c.xtermModes);
    EXPECT_EQ(s.setUp, c.setUp);
    EXPECT_EQ(s.modesBack, c.modesBack);
    EXPECT_EQ(s.screenBack, c.screenBack);
  }
}
