#include <gtest/gtest.h>

#include <string>

#include "harness/headless_run.h"
#include "platform/console.h"

using namespace platform;

TEST(Console, WritesWrapAtTheWindowEdgeAndScrollIt) {
  harness::Headless run;
  ConWindow(3, 4, 10, 5);
  ConClearScreen();
  ConWrite("abcdefghIJKLMNOPqr");  // 8 columns wide, 2 rows: the third row scrolls in
  harness::ScreenView screen;
  EXPECT_EQ(screen.Text(3, 4, 8), "IJKLMNOP");
  EXPECT_EQ(screen.Text(3, 5, 8), "qr      ");
  EXPECT_EQ(ConWhereX(), 3);
  EXPECT_EQ(ConWhereY(), 2);
  ConGotoXY(9, 1);  // outside the window: ignored
  EXPECT_EQ(ConWhereX(), 3);
}

// What follows a write into the window's last column: the cursor stays on that column, and
// only a character written next goes to the start of the row below.
TEST(Console, AFullRowLeavesItsWrapPendingUntilTheNextCharacter) {
  struct Case {
    const char* then;
    void (*step)();
    const char* top;
    const char* below;
  };
  const Case cases[] = {
      {"nothing", [] {}, "abcdefgh", "Xzzzzzzz"},
      {"a clear to the end of the line", [] { ConClearEol(); }, "abcdefgh", "Xzzzzzzz"},
      {"a new line", [] { ConNewLine(); }, "abcdefgh", "Xzzzzzzz"},
      {"a cursor move", [] { ConGotoXY(2, 1); }, "aXcdefgh", "zzzzzzzz"},
      {"a move outside the window (ignored)", [] { ConGotoXY(9, 1); }, "abcdefgh", "Xzzzzzzz"},
      {"the same window again", [] { ConWindow(3, 4, 10, 6); }, "Xbcdefgh", "zzzzzzzz"},
      {"a cleared window", [] { ConClearScreen(); }, "X       ", "        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    harness::Headless run;
    ConWindow(3, 4, 10, 6);
    ConClearScreen();
    ConGotoXY(1, 2);
    ConWrite("zzzzzzzz");
    ConGotoXY(1, 1);
    ConWrite("abcdefgh");
    EXPECT_EQ(ConWhereX(), 8) << "the cursor stands on the last column";
    EXPECT_EQ(ConWhereY(), 1);
    c.step();
    ConWrite("X");
    harness::ScreenView screen;
    EXPECT_EQ(screen.Text(3, 4, 8), c.top);
    EXPECT_EQ(screen.Text(3, 5, 8), c.below);
    EXPECT_EQ(screen.Text(3, 6, 8), "        ");
  }
}

TEST(Console, TheBottomRightCellScrollsOnlyWhenTheNextCharacterComes) {
  harness::Headless run;
  ConClearScreen();
  ConWrite("top");
  ConGotoXY(1, 25);
  ConWrite(std::string(79, '-') + "|");
  harness::ScreenView screen;
  EXPECT_EQ(screen.Text(1, 1, 3), "top");
  EXPECT_EQ(screen.Char(80, 25), '|');
  EXPECT_EQ(screen.CursorColumn(), 80);
  EXPECT_EQ(screen.CursorRow(), 25);
  ConWrite("!");
  EXPECT_EQ(screen.Char(80, 24), '|');
  EXPECT_EQ(screen.Text(1, 25, 2), "! ");
}

// The live clock's write: over a narrower window, without moving the cursor or ending a
// pending wrap; like every change of a cell it raises the count the terminal watches.
TEST(Console, AWriteOverTheWindowLeavesTheCursorAndCountsAsAChange) {
  harness::Headless run;
  ConWindow(3, 4, 10, 6);
  ConWrite("abcdefgh");
  const uint64_t before = console.cellWrites;
  ConWriteOver(76, 1, "12:30:45");  // clipped at the row's end
  harness::ScreenView screen;
  EXPECT_EQ(screen.Text(76, 1, 5), "12:30");
  EXPECT_GT(console.cellWrites, before);
  EXPECT_EQ(ConWhereX(), 8);
  EXPECT_EQ(ConWhereY(), 1);
  ConWrite("X");
  EXPECT_EQ(screen.Char(3, 5), 'X');

  const uint64_t written = console.cellWrites;
  ConGotoXY(1, 1);
  ConSetCursorShape(0, 7);
  EXPECT_EQ(console.cellWrites, written) << "moving the cursor changes no cell";
  ConClearEol();
  EXPECT_GT(console.cellWrites, written);
}
