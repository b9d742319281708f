#include <gtest/gtest.h>

#include <cstring>

#include "harness/headless_run.h"
#include "scripts/macro_file.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

using namespace harness;

namespace {

// Runs a button prompt over a script of keys and returns the choice it ended with.
int Answer(const char* third, int preselected, std::vector<Input> keys) {
  Headless run;
  int answer = 0;
  run.Start([&] {
    InitMouse();
    messages.choice = static_cast<uint8_t>(preselected);
    ChoicePrompt(32, 12, third[0] ? "Save" : "Yes", third[0] ? "Abandon" : "No", third);
    answer = messages.choice;
  });
  run.Keys(keys);
  EXPECT_TRUE(run.ExitCode().has_value()) << "the prompt still waits\n" << run.Screen().Dump();
  return answer;
}

}  // namespace

TEST(ChoicePrompt, LettersArrowsEscapeAndEnter) {
  struct Case { const char* what; const char* third; int preselected; std::vector<Input> keys; int answer; };
  const Case cases[] = {
      {"y", "", 2, {'y'}, 1},
      {"Y", "", 2, {'Y'}, 1},
      {"n", "", 1, {'n'}, 2},
      {"N", "", 1, {'N'}, 2},
      {"Escape is ignored with two buttons", "", 1, {Esc, Right, Enter}, 2},
      {"Left and Right move, clamped", "", 1, {Left, Right, Right, Right, Enter}, 2},
      {"Enter takes the preselection", "", 2, {Enter}, 2},
      {"a click takes the highlighted button", "", 1, {MouseButtons(1), MouseButtons(0)}, 1},
      {"Escape is Cancel with three", "Cancel", 1, {Esc}, 3},
      {"s", "Cancel", 3, {'s'}, 1},
      {"a", "Cancel", 1, {'a'}, 2},
      {"c", "Cancel", 1, {'c'}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Answer(c.third, c.preselected, c.keys), c.answer);
  }
}

TEST(ChoicePrompt, DrawsTheChosenButtonHighlightedInItsBox) {
  Headless run;
  run.Start([] {
    messages.choice = 1;
    ConfirmExit();
  });
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(32, 12, 5), " Yes ");
  EXPECT_EQ(screen.Background(32, 12), 7);  // Yes preselected
  EXPECT_EQ(screen.Text(42, 12, 4), " No ");  // the next button 7 columns past the text
  EXPECT_EQ(screen.Background(42, 12), 1);
  EXPECT_EQ(screen.Text(31, 11, 7), "\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(screen.Foreground(41, 11), 7);
  EXPECT_EQ(screen.Foreground(31, 11), 15);  // the other button's box is grey
  EXPECT_EQ(run.Tones().back(), (platform::RecordedTone{1200, 2}));
}

TEST(Messages, IncompatibleFileOnlyWhenTheLastResultFailed) {
  Headless run;
  run.Start([] {
    messages.lastIoResult = 0;
    ReportIncompatibleFile();
  });
  EXPECT_TRUE(run.ExitCode().has_value());  // nothing shown, no key asked for
  EXPECT_FALSE(messages.unusableFile);

  Headless second;
  second.Start([] {
    messages.lastIoResult = 100;
    ReportIncompatibleFile();
  });
  EXPECT_NE(second.Screen().Dump().find("   Incompatible file format."), std::string::npos);
  EXPECT_NE(second.Screen().Dump().find("   Unusable file  ....    PRESS ANY KEY "),
            std::string::npos);
  second.Keys({'x'});
  EXPECT_TRUE(messages.unusableFile);
}

TEST(StartUp, MissingOrEmptyControlFilesAreFatal) {
  struct Case { const char* what; const char* file; const char* bytes; const char* line; };
  const Case cases[] = {
      {"no CTRL.CAL", "CTRL.CAL", nullptr, "  CTRL.CAL not found in current directory.  **************"},
      {"empty HELP.CAL", "HELP.CAL", "", "  HELP.CAL is empty.  ********"},
      {"empty MACRO.CAL", "MACRO.CAL", "", "  MACRO.CAL is empty.  ********"},
      // nothing to read counts as empty: a blank line ends a file, and so does Ctrl+Z
      {"HELP.CAL of one blank line", "HELP.CAL", "\r\n", "  HELP.CAL is empty.  ********"},
      {"CTRL.CAL of Ctrl+Z", "CTRL.CAL", "\x1A", "  CTRL.CAL is empty.  ********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Install();
    if (c.bytes)
      run.WriteFile(c.file, c.bytes);
    else
      std::remove((run.DataDir() + "/" + c.file).c_str());
    run.StartProgram();
    EXPECT_NE(run.Screen().Dump().find(c.line), std::string::npos) << run.Screen().Dump();
    for (int i = 0; i < 3 && !run.ExitCode(); ++i) run.Keys({Enter});
    EXPECT_EQ(run.ExitCode(), 1);
  }
}

TEST(StartUp, TooLittleMemoryIsFatal) {
  Headless run;
  run.Install();
  run.Backend().SetMemory(2559);
  run.StartProgram();
  EXPECT_EQ(run.Screen().Text(10, 10, 33), "Insufficient memory available .. ");
  EXPECT_NE(run.Screen().Dump().find("   Ending because of error noted above ...  PRESS ANY KEY "),
            std::string::npos);
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 1);
}

TEST(Stops, TheirMessageLinesStayAtTheTopOfTheRestoredScreen) {
  struct Case {
    const char* what;
    void (*stop)();
    const char* ending;  // the screen's last row of text during the wait, and after the end
    const char* during;
  };
  const Case cases[] = {
      {"fatal", [] { FatalStop(); }, "   Ending because of error noted above ...",
       "   Ending because of error noted above ...  PRESS ANY KEY "},
      {"severe", [] { SevereStop(); }, "   THIS IS A SEVERE ERROR ...",
       "   THIS IS A SEVERE ERROR ... PRESS ANY KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Start([&] {
      SetTextColour(14);
      SetBackColour(1);
      ClearScreen();
      GotoXY(1, 12);
      MessageLine("   Something the user can fix.");
      c.stop();
    });
    const ScreenView screen = run.Screen();
    int row = 12;
    while (row <= 25 && screen.Text(1, row, 10) != std::string(c.during).substr(0, 10)) ++row;
    ASSERT_LE(row, 25) << screen.Dump();
    EXPECT_EQ(TrimRight(screen.Row(row)), TrimRight(c.during));
    const int gap = row - 12;  // rows from the message to the stop's own line
    run.Keys({Enter});
    ASSERT_EQ(run.ExitCode(), 1);
    EXPECT_EQ(TrimRight(screen.Row(1)), "   Something the user can fix.") << screen.Dump();
    for (int blank = 2; blank <= gap; ++blank) EXPECT_EQ(TrimRight(screen.Row(blank)), "");
    EXPECT_EQ(TrimRight(screen.Row(1 + gap)), c.ending) << screen.Dump();  // no key prompt
    for (int rest = 2 + gap; rest <= 25; ++rest) EXPECT_EQ(TrimRight(screen.Row(rest)), "");
    EXPECT_EQ(screen.CursorRow(), 2 + gap);
    EXPECT_EQ(screen.CursorColumn(), 1);
  }
}
