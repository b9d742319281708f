#include "toolkit/list_cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/headless_run.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

using harness::Headless;

constexpr uint8_t kAlt4 = 123, kAlt5 = 124, kAlt6 = 125, kRightDragUp = 35, kRightDragDown = 38;

struct Cursor {
  int16_t current, top;
  bool operator==(const Cursor&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cursor& c) {
  return out << "current " << c.current << " top " << c.top;
}

struct List {
  int16_t height, boundary, count;
};

// One key after another on the same cursor, the way a list screen's passes apply them.
Cursor Press(Cursor cursor, List list, uint8_t ch, uint8_t code) {
  MoveListCursor(ch, code, cursor.current, cursor.top, list.height, list.boundary, list.count);
  return cursor;
}

TEST(MoveListCursor, KeysAndClamping) {
  Headless run;  // the space bar asks for the shift state; nothing is held here
  struct Case { const char* what; List list; Cursor from; uint8_t ch, code; Cursor to; };
  const List oneSection{10, 1, 25}, fits{10, 1, 5}, events{10, 8, 25}, empty{10, 1, 0};
  const Case cases[] = {
      {"empty list, Down", empty, {0, 1}, 0, key::kDown, {0, 1}},
      {"empty list, PgDn", empty, {0, 1}, 0, key::kPgDn, {0, 1}},
      {"empty list, End", empty, {0, 1}, 0, key::kEnd, {0, 1}},
      {"empty list, space", empty, {0, 1}, ' ', 0, {0, 1}},
      {"emptied list, stale cursor", empty, {7, 4}, 0, 0, {0, 1}},
      {"space steps down", oneSection, {3, 1}, ' ', 0, {4, 1}},
      {"space wraps when the list fits", fits, {5, 1}, ' ', 0, {1, 1}},
      {"space stops at the end of a long list", oneSection, {25, 16}, ' ', 0, {25, 16}},
      {"space replaces any code", oneSection, {3, 1}, ' ', key::kPgUp, {4, 1}},
      {"Up at the first entry", oneSection, {1, 1}, 0, key::kUp, {1, 1}},
      {"Up above the window", oneSection, {5, 5}, 0, key::kUp, {4, 4}},
      {"Down below the window", oneSection, {10, 1}, 0, key::kDown, {11, 2}},
      {"Down at the last entry", oneSection, {25, 16}, 0, key::kDown, {25, 16}},
      {"right-button drag up", oneSection, {5, 1}, 0, kRightDragUp, {4, 1}},
      {"right-button drag down", oneSection, {5, 1}, 0, kRightDragDown, {6, 1}},
      {"PgDn near the end", oneSection, {15, 11}, 0, key::kPgDn, {25, 21}},
      {"PgDn at the end", oneSection, {25, 21}, 0, key::kPgDn, {25, 21}},
      {"PgDn keeps a top that would pass the end", oneSection, {20, 16}, 0, key::kPgDn, {25, 16}},
      {"PgDn in the middle", oneSection, {4, 2}, 0, key::kPgDn, {14, 12}},
      {"PgUp clamps to the first entry", oneSection, {3, 1}, 0, key::kPgUp, {1, 1}},
      {"PgUp in the middle", oneSection, {25, 21}, 0, key::kPgUp, {15, 11}},
      {"Alt+4 to the first entry", events, {20, 15}, 0, kAlt4, {1, 1}},
      {"Alt+5 to the last user event", events, {20, 15}, 0, kAlt5, {7, 7}},
      {"Alt+5 without user events", oneSection, {5, 1}, 0, kAlt5, {1, 1}},
      {"Alt+6 to the last entry", events, {2, 1}, 0, kAlt6, {25, 16}},
      {"Left is not a list key", oneSection, {5, 1}, 0, key::kLeft, {5, 1}},
      {"no key only clamps a shrunk list", oneSection, {30, 21}, 0, 0, {25, 21}},
      {"no key brings current into the window", oneSection, {12, 1}, 0, 0, {12, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Press(c.from, c.list, c.ch, c.code), c.to) << c.what;
}

TEST(MoveListCursor, HomeAndEndWorkInStages) {
  struct Case { const char* what; List list; Cursor from; uint8_t code; Cursor first, second, third; };
  const List oneSection{10, 1, 25}, events{10, 8, 25}, manyUserEvents{10, 18, 40};
  const Case cases[] = {
      {"Home from low in the standard events", events, {20, 15}, key::kHome,
       {15, 15}, {8, 8}, {1, 1}},
      {"Home with the top row before the standard events", events, {10, 6}, key::kHome,
       {6, 6}, {1, 1}, {1, 1}},
      {"Home in a one-section list", oneSection, {7, 3}, key::kHome, {3, 3}, {1, 1}, {1, 1}},
      {"End among the user events", manyUserEvents, {3, 1}, key::kEnd,
       {10, 1}, {17, 8}, {40, 31}},
      {"End when the last user event is above", events, {3, 1}, key::kEnd,
       {10, 1}, {25, 16}, {25, 16}},
      {"End in a one-section list", oneSection, {3, 1}, key::kEnd, {10, 1}, {25, 16}, {25, 16}},
      {"End in a list shorter than its window", {10, 1, 5}, {2, 1}, key::kEnd,
       {5, 1}, {5, 1}, {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Cursor first = Press(c.from, c.list, 0, c.code);
    const Cursor second = Press(first, c.list, 0, c.code);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(Press(second, c.list, 0, c.code), c.third);
  }
}

TEST(MoveListCursor, ShiftSpaceStepsUpAndWrapsOnlyWhenTheListFits) {
  Headless run;
  int16_t current = 1, top = 1, count = 5;
  run.Start([&] {
    for (;;) {
      ReadInput();
      MoveListCursor(lastKey.ch, lastKey.code, current, top, 10, 1, count);
    }
  });
  run.Keys({harness::ShiftBlank()});
  EXPECT_EQ(current, 5);
  run.Keys({harness::ShiftBlank()});
  EXPECT_EQ(current, 4);

  current = 1;
  count = 25;
  run.Keys({harness::ShiftBlank()});
  EXPECT_EQ(current, 1);
  EXPECT_EQ(top, 1);
}

TEST(ApplyListKey, RepeatCount) {
  Headless run;
  int16_t current = 3, top = 1;
  lastKey = LastKeyRecord{0, key::kDown, 5, true};
  ApplyListKey(current, top, 10, 1, 25);
  EXPECT_EQ(current, 8);
  lastKey.repeat = 0;  // not even the clamping
  current = 30;
  ApplyListKey(current, top, 10, 1, 25);
  EXPECT_EQ(current, 30);
}

TEST(ApplyListKey, FiveMouseStepsDownMoveFiveEntriesInOnePass) {
  Headless run;
  int16_t current = 1, top = 1;
  int passes = 0;
  run.Start([&] {
    InitMouse();
    for (;;) {
      ReadInput();
      ApplyListKey(current, top, 10, 1, 25);
      ++passes;
    }
  });
  run.Keys({harness::MouseMove(0, 5 * inputState.stepY)});
  EXPECT_EQ(current, 6);
  EXPECT_EQ(passes, 1);
}

// The bar's characters from the given row down, "." for a blank.
std::string Bar(int row, int rows) {
  harness::ScreenView screen;
  std::string bar;
  for (int r = row; r < row + rows; ++r) {
    const uint8_t ch = screen.Char(2, r);
    bar += ch == 254 ? '#' : ch == 176 ? 'l' : ch == 178 ? 'd' : ch == ' ' ? '.' : '?';
  }
  return bar;
}

TEST(DrawScrollBar, ThumbAndSections) {
  struct Case { const char* what; int rows; int16_t current, boundary, count; const char* bar; };
  const Case cases[] = {
      {"one section, first entry", 10, 1, 0, 100, "#lllllllll"},
      {"one section, last entry", 10, 100, 0, 100, "lllllllll#"},
      {"one section, middle", 10, 50, 0, 100, "llll#lllll"},
      {"user and standard events", 10, 100, 51, 100, "llllldddd#"},
      {"only standard events", 10, 1, 1, 100, "#ddddddddd"},
      {"thumb in the user events", 10, 20, 51, 100, "l#lllddddd"},
      {"fewer entries than rows", 15, 2, 0, 4, "l#ll..........."},
      {"empty list", 5, 0, 0, 0, "....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    GotoXY(2, 5);
    DrawScrollBar(c.rows, c.current, c.boundary, c.count);
    EXPECT_EQ(Bar(5, c.rows), c.bar);
    EXPECT_EQ(run.Screen().Foreground(2, 5), c.count > 0 ? 0 : 15);
    EXPECT_EQ(run.Screen().Background(2, 5), c.count > 0 ? 7 : 1);
    EXPECT_EQ(run.Screen().Background(2, 4 + c.rows), c.count >= c.rows ? 7 : 1);
    EXPECT_EQ(run.Screen().Char(2, 5 + c.rows), ' ');  // nothing below the bar
  }
}

TEST(AdjustListHeight, KeysWithinTheLimits) {
  struct Case { uint8_t height; uint8_t ch; uint8_t after; bool changed; };
  const Case cases[] = {
      {10, ',', 9, true},  {5, ',', 5, false},  {10, '.', 11, true}, {16, '.', 16, false},
      {10, '<', 5, true},  {5, '<', 5, false},  {10, '>', 16, true}, {7, ';', 10, true},
      {10, ';', 10, false}, {10, 'x', 10, false}, {10, 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.height) << " " << c.ch);
    uint8_t height = c.height;
    bool changed = false;
    AdjustListHeight(height, changed, c.ch, 5, 16, 10);
    EXPECT_EQ(height, c.after);
    EXPECT_EQ(changed, c.changed);
    bool redraw = true;  // a redraw already due stays due
    height = c.height;
    AdjustListHeight(height, redraw, c.ch, 5, 16, 10);
    EXPECT_TRUE(redraw);
  }
}

}  // namespace
