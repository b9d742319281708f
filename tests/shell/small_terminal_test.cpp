// A terminal made smaller than 80 x 25 shows nothing of the program, so nothing typed or
// clicked meanwhile may act; once it is large enough again the program goes on where it was.

#include <gtest/gtest.h>

#include "harness/headless_run.h"

using namespace harness;

TEST(SmallTerminal, KeysAndClicksWhileItIsTooSmallAreDroppedAndTheScreenStaysWhole) {
  struct Case {
    int columns, rows;
  };
  const Case cases[] = {{60, 20}, {79, 25}, {80, 24}, {132, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    Headless run = StartInstalled();
    run.Keys({Enter, Enter});
    ASSERT_EQ(run.Screen().Text(1, 1, 8), " V7-MAIN");
    const std::string mainMenu = run.Screen().Dump();
    // unseen, these would open the calculator, leave it and end the program
    run.Keys({Resize(c.columns, c.rows), 'i', Esc, Esc, 'y', MouseButtons(platform::kLeftButton),
              MouseButtons(0), MouseButtons(platform::kRightButton)});
    EXPECT_EQ(run.Screen().Dump(), mainMenu);
    // a button pressed while too small and let go after gives no click
    run.Keys({Resize(100, 30), MouseButtons(0)});
    EXPECT_FALSE(run.ExitCode().has_value());
    EXPECT_EQ(run.Screen().Dump(), mainMenu);
    run.Keys({'i'});
    EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-DCAL") << run.Screen().Dump();
  }
}
