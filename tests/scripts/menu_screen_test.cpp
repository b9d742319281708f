#include "scripts/menu_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "harness/headless_run.h"
#include "scripts/help_panel.h"

using namespace harness;

namespace {

// What the loop asked of a menu over the sample HELP file's "MAIN" group.
struct MenuLog {
  int draws = 0;
  int leaveAsked = 0;
  bool stay = true;  // the answer to the next leave question
  std::vector<bool> keysRead;
};
MenuLog menuLog;

void CountDraw() { ++menuLog.draws; }

bool AnswerLeave() {
  ++menuLog.leaveAsked;
  return !menuLog.stay;
}

void NoteKeyRead(bool keyRead) { menuLog.keysRead.push_back(keyRead); }

constexpr MenuCommand kCommands[] = {{'N', 2, nullptr}};

constexpr MenuScreen kMenu{
    .screenCode = "MAIN",
    .drawScreen = CountDraw,
    .commands = kCommands,
    .leave = AnswerLeave,
    .afterKey = NoteKeyRead,
};

Headless StartMenu() {
  menuLog = MenuLog{};
  Headless run;
  run.WriteFile("HELP.CAL", Fixture("help_sample.CAL"));
  run.Start([] {
    LoadHelpFile("HELP.CAL");
    RunMenuScreen(kMenu);
  });
  return run;
}

// The level-1 panel's entries start on row 6.
int HighlightedItem() {
  const ScreenView screen;
  for (int row = 6; row <= 25; ++row)
    if (screen.Background(15, row) == 7) return row - 5;
  return 0;
}

}  // namespace

TEST(MenuScreen, EscapeOrALineWithoutACommandAsksToLeaveAndStayingKeepsTheHighlight) {
  Headless run = StartMenu();
  EXPECT_EQ(menuLog.draws, 1);
  run.Keys({Down, Down, Down, Esc});
  EXPECT_EQ(menuLog.leaveAsked, 1);
  EXPECT_EQ(menuLog.draws, 2) << "staying draws the screen again";
  EXPECT_EQ(HighlightedItem(), 4) << run.Screen().Dump();
  run.Keys({F(1)});  // the help line's key is none of the menu's commands
  EXPECT_EQ(menuLog.leaveAsked, 2);
  EXPECT_EQ(HighlightedItem(), 5);
  run.Keys({'n'});
  EXPECT_EQ(menuLog.leaveAsked, 2) << "a command does not ask";
  EXPECT_EQ(HighlightedItem(), 2);
  menuLog.stay = false;
  run.Keys({Esc});
  EXPECT_EQ(menuLog.leaveAsked, 3);
  EXPECT_TRUE(run.ExitCode().has_value()) << "the menu is left";
}

// A key the panel uses up (a move of its highlight) was still read.
TEST(MenuScreen, EveryKeyReadIsReportedEvenWhenThePanelUsesItUp) {
  Headless run = StartMenu();
  run.Keys({Down, ShiftState(platform::kCapsLock), 'n'});
  EXPECT_EQ(menuLog.keysRead, (std::vector<bool>{true, false, true}));
}
