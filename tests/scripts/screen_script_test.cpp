#include <gtest/gtest.h>

#include <string>

#include "harness/headless_run.h"
#include "platform/console.h"
#include "scripts/macro_file.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

// The sample scripts loaded, then the given idents run in order.
harness::Headless RunScripts(std::initializer_list<const char*> idents, bool sound = true) {
  harness::Headless run;
  run.WriteFile("MACRO.CAL", harness::Fixture("macro_sample.CAL"));
  const std::vector<std::string> names(idents.begin(), idents.end());
  run.Start([names, sound] {
    LoadMacroFile("MACRO.CAL");
    inputState.soundOn = sound;
    Normal();
    ClearScreen();
    for (const std::string& name : names) RunScreenScript(name);
  });
  EXPECT_EQ(run.ExitCode(), 0);
  return run;
}

TEST(RunScreenScript, PositionsWritesAndClears) {
  harness::Headless run = RunScripts({"first"});
  const harness::ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(5, 2, 76), "Hello cleared  " + std::string(61, ' '));
  EXPECT_EQ(screen.Text(10, 3, 8), "line one");
  EXPECT_EQ(screen.Text(1, 4, 4), "next");  // "wl" ended the line
  EXPECT_EQ(screen.Background(40, 2), 1);   // cleared in the script's colours
  // the first of the two idents named "first" is the one that runs
  EXPECT_EQ(screen.Text(1, 4, 10), "next      ");
}

TEST(RunScreenScript, ColourRecordsChangeOnlyWhatTheyName) {
  harness::Headless run = RunScripts({"colours"});
  const harness::ScreenView screen = run.Screen();
  struct Case {
    int column;
    char ch;
    int foreground, background;
  };
  const Case cases[] = {
      {1, 'A', 14, 0},         // yellow on black
      {2, 'B', 14, 4},         // background only
      {3, 'C', 10, 4},         // foreground only
      {4, 'D', 15 + 128, 4},   // "cb" blinks the foreground
      {5, 'E', 15 + 128, 2},   // "cb" with a background only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(screen.Char(c.column, 5), c.ch);
    EXPECT_EQ(screen.Foreground(c.column, 5), c.foreground);
    EXPECT_EQ(screen.Background(c.column, 5), c.background);
  }
}

TEST(RunScreenScript, BottomAreaStaysInTheMessageColour) {
  harness::Headless run = RunScripts({"first", "bottom"});
  const harness::ScreenView screen = run.Screen();
  for (int row = 20; row <= 25; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.Background(70, row), 0);
    EXPECT_EQ(screen.Text(60, row, 10), std::string(10, ' '));
  }
  EXPECT_EQ(screen.Text(1, 20, 20), "in message colour   ");
  EXPECT_EQ(screen.Foreground(1, 20), 11);  // light cyan on black
  EXPECT_EQ(screen.Background(1, 20), 0);
  EXPECT_EQ(screen.Text(10, 3, 8), "line one");  // rows above are left alone
}

TEST(RunScreenScript, BlankToAndClearLineFrom) {
  harness::Headless run = RunScripts({"blanks"});
  // 20 X, then five blanks from column 1, a bar after them, and the rest cleared from 15
  EXPECT_EQ(run.Screen().Text(1, 7, 22), "     |XXXXXXXX        ");
}

TEST(RunScreenScript, TenCharacterIdentsAndArrows) {
  harness::Headless run = RunScripts({"abcdefghijklm", "nothing"});
  EXPECT_EQ(run.Screen().Text(1, 9, 11), "\x18\x19\x1B\x1A arrows");
}

TEST(RunScreenScript, LongMessageIsWrittenWhole) {
  harness::Headless run = RunScripts({"long"});
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += static_cast<char>('a' + i % 26);
  const harness::ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Row(10) + screen.Row(11) + screen.Text(1, 12, 40), expected);
}

TEST(RunScreenScript, SoundRecordsBeepOnlyWithSoundOn) {
  harness::Headless on = RunScripts({"beeps"});
  const std::vector<platform::RecordedTone> tones = {{523, 15}, {784, 12}, {1200, 2}};
  EXPECT_EQ(on.Tones(), tones);
  harness::Headless off = RunScripts({"beeps"}, false);
  EXPECT_TRUE(off.Tones().empty());
}

}  // namespace
