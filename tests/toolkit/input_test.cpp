#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

using namespace harness;

namespace {

// Runs one ReadInput (after an optional first one) over the given steps.
LastKeyRecord ReadOnce(const std::vector<Input>& steps, int reads = 1) {
  Headless run;
  LastKeyRecord result;
  run.Start([&] {
    InitMouse();
    for (int i = 0; i < reads; ++i) ReadInput();
    result = lastKey;
  });
  run.Keys(steps);
  EXPECT_TRUE(run.ExitCode().has_value()) << run.Screen().Dump();
  return result;
}

}  // namespace

TEST(ReadInput, KeysMouseClicksAndMovements) {
  using platform::kLeftButton;
  using platform::kRightButton;
  struct Case {
    const char* what;
    std::vector<Input> steps;
    int reads;
    uint8_t ch, code, repeat;
    bool fromMouse;
  };
  const Case cases[] = {
      {"a key", {'x'}, 1, 'x', 0, 1, false},
      {"an extended key", {Down}, 1, 0, 80, 1, false},
      {"F3 is Escape", {F(3)}, 1, 27, 0, 1, false},
      {"Alt+X is Escape", {Alt('x')}, 1, 27, 0, 1, false},
      {"F7 is PgUp", {F(7)}, 1, 0, 73, 1, false},
      {"F8 is PgDn", {F(8)}, 1, 0, 81, 1, false},
      {"left click gives Enter on release", {MouseButtons(kLeftButton), MouseButtons(0)}, 1, 13, 0, 1, true},
      {"right click gives Escape", {MouseButtons(kRightButton), MouseButtons(0)}, 1, 27, 0, 1, true},
      {"both buttons give F2", {MouseButtons(3), MouseButtons(0)}, 1, 0, 60, 1, true},
      {"25 units right with step 11", {MouseMove(25, 0)}, 1, 0, 77, 2, true},
      {"remainder toward zero to the left", {MouseMove(-12, 0)}, 1, 0, 75, 1, true},
      {"down", {MouseMove(0, 30)}, 1, 0, 80, 3, true},
      {"left drag to the right", {MouseButtons(kLeftButton), MouseMove(11, 0)}, 1, 0, 87, 1, true},
      {"left drag up", {MouseButtons(kLeftButton), MouseMove(0, -9)}, 1, 0, 22, 1, true},
      {"right drag down", {MouseButtons(kRightButton), MouseMove(0, 18)}, 1, 0, 38, 2, true},
      // the drag's release ends the next read without a click
      {"release after a drag", {MouseButtons(kLeftButton), MouseMove(0, 9), MouseButtons(0)}, 2, 0, 0, 1, false},
      // a button already down when the read begins gives no click
      {"held at entry", {MouseButtons(kLeftButton), 'a', MouseButtons(0)}, 2, 0, 0, 1, false},
      {"Caps Lock ends the read at once", {ShiftState(platform::kCapsLock)}, 1, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LastKeyRecord key = ReadOnce(c.steps, c.reads);
    EXPECT_EQ(key.ch, c.ch);
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.repeat, c.repeat);
    EXPECT_EQ(key.fromMouse, c.fromMouse);
  }
}

TEST(ReadInput, InsertTogglesTheModeAndIsStillDelivered) {
  Headless run;
  bool before = false, after = false;
  uint8_t code = 0;
  run.Start([&] {
    before = inputState.insertMode;
    ReadInput();
    after = inputState.insertMode;
    code = lastKey.code;
  });
  run.Keys({Ins});
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(code, 82);
}

TEST(ReadInput, CaseStateFollowsShiftAndCapsLock) {
  Headless run;
  bool caps = false, both = true;
  run.Start([&] {
    ReadInput();
    caps = inputState.caseState;
    ReadInput();
    both = inputState.caseState;
  });
  run.Keys({ShiftState(platform::kCapsLock), KeyStep('a', 0, platform::kLeftShift)});
  EXPECT_TRUE(caps);
  EXPECT_FALSE(both);  // Shift with Caps Lock on gives lower case
}

// Keys typed and a text pasted while the program was busy, then reads: a field that waits
// for text (its cursor shown) takes the paste whole and drops the keys typed ahead; any
// other read drops both; KeepTypeAhead keeps everything.
TEST(ReadInput, AFieldTakesAPasteWholeButNotTheKeysTypedAhead) {
  enum class Reader { kTextField, kOtherScreen, kKeepTypeAhead };
  struct Case {
    const char* what;
    Reader reader;
    const char* read;
  };
  const Case cases[] = {
      {"a text field", Reader::kTextField, "yz"},
      {"a screen without a field", Reader::kOtherScreen, ""},
      {"KeepTypeAhead", Reader::kKeepTypeAhead, "xyzw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    std::string read;
    run.Start([&] {
      ReadInput();  // "s" starts the busy spell
      for (int i = 0; i < 3; ++i) platform::Sys().WaitForInput(0);  // busy while they arrive
      for (;;) {
        if (c.reader == Reader::kOtherScreen) HideCursor();
        else ShowTypingCursor(true);
        inputState.keepTypeAhead = c.reader == Reader::kKeepTypeAhead;
        ReadInput();
        read += static_cast<char>(lastKey.ch);
      }
    });
    run.Keys({'s', 'x', Paste("yz"), 'w'});
    EXPECT_EQ(read, c.read);
  }
}

TEST(WaitForKey, IgnoresMouseMovementButTakesClicks) {
  const LastKeyRecord key =
      [] {
        Headless run;
        LastKeyRecord result;
        run.Start([&] {
          InitMouse();
          WaitForKey();
          result = lastKey;
        });
        run.Keys({MouseMove(0, 40), MouseMove(30, 0), MouseButtons(platform::kLeftButton),
                  MouseButtons(0)});
        return result;
      }();
  EXPECT_EQ(key.ch, 13);
  EXPECT_TRUE(key.fromMouse);
}

TEST(PollForCancel, ReturnsAtOnceWithNothingPendingAndCancelsOnEscape) {
  Headless run;
  bool quiet = true, cancelled = false;
  run.Start([&] { quiet = PollForCancel(); });
  EXPECT_TRUE(run.ExitCode().has_value());  // it never waited
  EXPECT_FALSE(quiet);

  Headless second;
  second.Start([&] {
    ReadInput();  // 'a', then Escape arrives while the output runs
    cancelled = PollForCancel();
  });
  second.Keys({'a', Esc});
  EXPECT_TRUE(cancelled);
}

TEST(Beeps, SoundOnlyWhenTheSoundIsOn) {
  Headless run;
  LowBeep();
  MiddleBeep();
  HighBeep();
  inputState.soundOn = false;
  LowBeep();
  const std::vector<platform::RecordedTone> expected = {{523, 15}, {784, 12}, {1200, 2}};
  EXPECT_EQ(run.Tones(), expected);
}

TEST(MeasureSpeed, AFastScreenGivesFactorFourAndItsStepSizes) {
  Headless run;
  MeasureSpeed();
  EXPECT_EQ(inputState.speedFactor, 4);
  EXPECT_EQ(inputState.stepX, 14);
  EXPECT_EQ(inputState.stepY, 12);
  EXPECT_EQ(inputState.repeatDelay, 60);
}

TEST(HasFreeMemory, RefusesWhenTheLargestBlockIsTooSmall) {
  Headless run;
  run.Backend().SetMemory(17499);
  bool enough = true;
  HasFreeMemory(enough, 2560);
  EXPECT_TRUE(enough);
  HasFreeMemory(enough, 17500);
  EXPECT_FALSE(enough);
}

TEST(ReadInput, TheClockRunsAtItsSpotAndLeavesCursorAndWindowAlone) {
  Headless run;
  run.Start([] {
    Normal();
    ClearScreen();
    SetWindow(3, 4, 78, 25);
    GotoXY(5, 2);
    inputState.clockColumn = 40;
    inputState.clockRow = 2;
    ReadInput();
  });
  run.Keys({Wait(1500)});  // the clock shows at once and again when the second changes
  const std::string clock = run.Screen().Text(40, 2, 32);
  EXPECT_EQ(clock.substr(0, 17), "Tue. Dec 22, 2026");
  EXPECT_EQ(clock.substr(19, 13), " 9:15:31 am  ");
  EXPECT_EQ(run.Screen().CursorColumn(), 7);  // column 5 of the window that starts at 3
  EXPECT_EQ(run.Screen().CursorRow(), 5);
  run.Keys({'x'});
  EXPECT_EQ(inputState.clockColumn, 0);  // the spot is cleared by the read
  EXPECT_EQ(WhereX(), 5);
}
