#include <gtest/gtest.h>

#include <cstring>

#include "harness/headless_run.h"
#include "scripts/confirm_leave.h"
#include "scripts/macro_file.h"
#include "toolkit/screen.h"

using namespace harness;

TEST(ConfirmLeaveUnsaved, AsksOnACleanScreenWithNoPreselected) {
  struct Case { bool addMode; const char* warning; const char* question; };
  const Case cases[] = {
      {true, "The new entry you typed has not been added yet.", "Leave this screen and lose what you typed ?"},
      {false, "The changes you made to this entry are not stored.", "Leave this screen and lose the changes ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    Headless run;
    run.Install();
    run.Start([&] {
      LoadMacroFile("MACRO.CAL");
      for (int row = 1; row <= 24; ++row) WriteAt(1, row, std::string(80, '#'));  // the edit screen
      leaveUnsaved.addMode = c.addMode;
      ConfirmLeaveUnsaved();
    });
    const ScreenView screen = run.Screen();
    EXPECT_EQ(screen.Text(20, 6, static_cast<int>(strlen(c.warning))), c.warning);
    EXPECT_EQ(screen.Text(20, 7, static_cast<int>(strlen(c.question))), c.question);
    EXPECT_EQ(screen.Dump().find('#'), std::string::npos) << screen.Dump();
    EXPECT_EQ(screen.Background(42, 12), 7);  // No is preselected
    run.Keys({'y'});
    EXPECT_TRUE(leaveUnsaved.leave);
    EXPECT_EQ(run.Screen().Row(6), std::string(80, ' '));  // cleared after the answer
  }
}

TEST(ConfirmLeaveUnsaved, NothingToLoseLeavesWithoutAsking) {
  Headless run;
  run.Start([] {
    leaveUnsaved.nothingToLose = true;
    ConfirmLeaveUnsaved();
  });
  EXPECT_TRUE(run.ExitCode().has_value());  // no key was asked for
  EXPECT_TRUE(leaveUnsaved.leave);
}
