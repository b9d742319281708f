#include <gtest/gtest.h>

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
