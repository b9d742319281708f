// The input reader on a terminal smaller than 80 x 25: it takes no key and no click, its
// clock and pauses go on, and the first key typed once the terminal is large enough counts.

#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

using namespace harness;

TEST(SmallTerminal, TheReaderWaitsForAKeyTypedOnceTheScreenCanBeSeenAndItsClockRuns) {
  Headless run;
  LastKeyRecord read;
  run.Start([&] {
    InitMouse();
    Normal();
    ClearScreen();
    inputState.clockColumn = 40;
    inputState.clockRow = 2;
    ReadInput();
    read = lastKey;
  });
  run.Keys({Resize(40, 12), 'x', Down, MouseMove(80, 0), MouseButtons(platform::kLeftButton),
            MouseButtons(0), Wait(2000)});
  EXPECT_FALSE(run.ExitCode().has_value());
  EXPECT_EQ(run.Screen().Text(59, 2, 13), " 9:15:32 am  ");  // the time went on meanwhile
  run.Keys({Resize(80, 25), 'y'});
  ASSERT_TRUE(run.ExitCode().has_value());
  EXPECT_EQ(read.ch, 'y');
  EXPECT_FALSE(read.fromMouse);
}

TEST(SmallTerminal, EscapeTypedWhileItIsTooSmallCancelsNoOutput) {
  Headless run;
  std::string cancels;
  run.Start([&] {
    InitMouse();
    WaitForKey();
    for (int poll = 0; poll < 4; ++poll) cancels += PollForCancel() ? 'y' : 'n';
  });
  // each poll takes one step: the resize, Escape, the resize back, Escape
  run.Keys({'a', Resize(70, 25), Esc, Resize(80, 25), Esc});
  ASSERT_TRUE(run.ExitCode().has_value()) << run.Screen().Dump();
  EXPECT_EQ(cancels, "nnny");
}
