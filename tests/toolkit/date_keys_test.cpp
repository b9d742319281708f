#include "toolkit/date_keys.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/pc_keys.h"

// Dates and times print as they read in a failure message.
static std::ostream& operator<<(std::ostream& out, const CalendarDate& d) {
  return out << d.year << "-" << int(d.month) << "-" << int(d.day);
}
static std::ostream& operator<<(std::ostream& out, const ClockTime& t) {
  return out << int(t.hour) << ":" << int(t.minute);
}

namespace {

using namespace platform::scan;
using platform::AltCode;

constexpr DatePart kYear = DatePart::kYear, kMonth = DatePart::kMonth, kDay = DatePart::kDay;

TEST(InlineDateKey, EveryJumpYearAndPartKey) {
  const CalendarDate other{2001, 7, 4}, now{2026, 12, 23};
  struct Case {
    DatePart part;
    uint8_t ch, code;
    CalendarDate before, after;
    bool wrapped;
  };
  const Case cases[] = {
      // the jump keys, on any part
      {kDay, 0, AltCode('t'), {1994, 9, 6}, {2026, 12, 23}, false},
      {kYear, 0, AltCode('s'), {1994, 9, 6}, {2001, 7, 4}, false},
      {kMonth, 0, kCtrlHome, {1994, 9, 6}, {1800, 1, 1}, false},
      {kMonth, 0, kCtrlEnd, {1994, 9, 6}, {2099, 12, 31}, false},
      {kDay, 0, kShiftF1 + 9, {1994, 9, 6}, {1954, 1, 21}, false},
      // the year keys, on any part, with the day clamped into the new year's February
      {kDay, 0, kCtrlRight, {2000, 2, 29}, {2001, 2, 28}, false},
      {kMonth, 0, kCtrlLeft, {1800, 3, 1}, {2099, 3, 1}, true},
      {kDay, 0, kCtrlRight, {2099, 3, 1}, {1800, 3, 1}, true},
      {kYear, 0, AltCode('c'), {2054, 6, 1}, {1854, 6, 1}, false},
      {kYear, 0, AltCode('c'), {1899, 6, 1}, {1999, 6, 1}, false},
      {kDay, 0, AltCode('c'), {1996, 2, 29}, {2096, 2, 29}, false},
      {kMonth, 0, AltCode('9'), {2054, 6, 1}, {1954, 6, 1}, false},
      {kMonth, 0, AltCode('8'), {1999, 6, 1}, {1899, 6, 1}, false},
      {kYear, 0, AltCode('0'), {1800, 2, 1}, {2000, 2, 1}, false},
      // Left and Right on each part
      {kYear, 0, kLeft, {1800, 5, 5}, {2099, 5, 5}, true},
      {kYear, 0, kRight, {2099, 5, 5}, {1800, 5, 5}, true},
      {kYear, 0, kRight, {1996, 2, 29}, {1997, 2, 28}, false},
      {kMonth, 0, kRight, {1994, 1, 31}, {1994, 2, 28}, false},
      {kMonth, 0, kRight, {1996, 1, 31}, {1996, 2, 29}, false},
      {kMonth, 0, kRight, {1994, 12, 15}, {1995, 1, 15}, true},
      {kMonth, 0, kLeft, {1994, 1, 15}, {1993, 12, 15}, true},
      {kMonth, 0, kLeft, {1800, 1, 15}, {2099, 12, 15}, true},
      {kMonth, 0, kRight, {2099, 12, 31}, {1800, 1, 31}, true},
      {kDay, 0, kRight, {1994, 2, 28}, {1994, 3, 1}, true},
      {kDay, 0, kRight, {1994, 2, 27}, {1994, 2, 28}, false},
      {kDay, 0, kLeft, {1994, 3, 1}, {1994, 2, 28}, true},
      {kDay, 0, kLeft, {1800, 1, 1}, {2099, 12, 31}, true},
      {kDay, 0, kRight, {2099, 12, 31}, {1800, 1, 1}, true},
      // the month letters only on the month part
      {kMonth, 'j', 0, {1994, 3, 31}, {1994, 6, 30}, false},
      {kMonth, 'D', 0, {1994, 3, 31}, {1994, 12, 31}, false},
      {kDay, 'j', 0, {1994, 3, 31}, {1994, 3, 31}, false},
      {kYear, 'd', 0, {1994, 3, 31}, {1994, 3, 31}, false},
      // a key the field does not know changes nothing
      {kDay, 0, kUp, {1994, 3, 31}, {1994, 3, 31}, false},
      {kDay, 'x', 0, {1994, 3, 31}, {1994, 3, 31}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << int(c.part) << " ch " << int(c.ch) << " code "
                                    << int(c.code) << " on " << c.before);
    CalendarDate date = c.before;
    const DateKeyResult result = InlineDateKey(c.part, c.ch, c.code, date, other, now);
    EXPECT_EQ(date, c.after);
    EXPECT_EQ(result.wrapped, c.wrapped);
  }
}

TEST(MonthOfLetter, TheLettersAndTheirTurns) {
  struct Case { uint8_t ch; int from, to; };
  const Case cases[] = {
      {'a', 3, 4}, {'A', 4, 8}, {'a', 7, 8}, {'a', 8, 4}, {'d', 1, 12}, {'F', 9, 2},
      {'j', 1, 6}, {'j', 5, 6}, {'j', 6, 7}, {'J', 7, 1}, {'j', 12, 1}, {'m', 2, 3},
      {'m', 3, 5}, {'M', 4, 5}, {'m', 5, 3}, {'n', 1, 11}, {'o', 1, 10}, {'s', 1, 9},
      {'b', 1, 0}, {'1', 1, 0}, {' ', 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonthOfLetter(c.ch, c.from), c.to) << c.ch << " from " << c.from;
  // "j" pressed again and again: January, June, July, January
  int month = 3;
  for (int expected : {6, 7, 1, 6}) EXPECT_EQ(month = MonthOfLetter('j', month), expected);
}

TEST(InlineTimeKey, EveryKeyOnEitherSlot) {
  struct Case {
    int slot;
    uint8_t code;
    ClockTime start, end, startAfter, endAfter;
  };
  const Case cases[] = {
      {1, kRight, {9, 59}, {17, 0}, {10, 0}, {17, 0}},
      {2, kRight, {9, 0}, {23, 59}, {9, 0}, {0, 1}},  // past midnight, and 00:00 is never kept
      {1, kLeft, {0, 1}, {0, 1}, {23, 59}, {0, 1}},
      {1, kLeft, {10, 0}, {0, 1}, {9, 59}, {0, 1}},
      {2, kLeft, {0, 1}, {1, 0}, {0, 1}, {0, 59}},
      {1, AltCode('s'), {9, 0}, {17, 30}, {17, 30}, {17, 30}},
      {2, AltCode('s'), {9, 0}, {17, 30}, {9, 0}, {9, 0}},
      {1, kDelete, {9, 0}, {17, 30}, {0, 1}, {0, 1}},
      {2, kDelete, {9, 0}, {17, 30}, {0, 1}, {0, 1}},
      {2, AltCode('f'), {9, 0}, {17, 30}, {0, 1}, {23, 59}},
      {2, kCtrlHome, {9, 0}, {17, 30}, {9, 0}, {0, 1}},
      {1, kCtrlEnd, {9, 0}, {17, 30}, {23, 59}, {17, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " code " << int(c.code));
    ClockTime start = c.start, end = c.end;
    EXPECT_TRUE(InlineTimeKey(c.code, c.slot, start, end));
    EXPECT_EQ(start, c.startAfter);
    EXPECT_EQ(end, c.endAfter);
  }
  ClockTime start{9, 0}, end{10, 0};
  EXPECT_FALSE(InlineTimeKey(kUp, 1, start, end));
  EXPECT_EQ(start, (ClockTime{9, 0}));
}

TEST(StartNewHour, OnlyTheNoTimeValueStartsTheNewHourAtMinuteZero) {
  ClockTime time{5, 1};
  StartNewHour({0, 1}, time);
  EXPECT_EQ(time, (ClockTime{5, 0}));
  time = {5, 30};
  StartNewHour({0, 30}, time);
  EXPECT_EQ(time, (ClockTime{5, 30}));
  time = {0, 1};
  StartNewHour({0, 1}, time);
  EXPECT_EQ(time, (ClockTime{0, 1}));
}

}  // namespace
