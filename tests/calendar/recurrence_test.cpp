#include <gtest/gtest.h>

#include <vector>

#include "calendar/recurrence.h"

namespace {

// An event as the loader derives it: weekday and week of month from its date.
RecurrenceEvent Event(CalendarDate date, int frequency, int plusDays = 0,
                      CalendarDate close = {2099, 12, 31}) {
  const DateInfo info = DescribeDate(date);
  RecurrenceEvent event{date, close, uint8_t(frequency), info.weekOfMonth, info.weekday,
                        uint8_t(plusDays)};
  if (frequency == 12 || frequency == 18) event.weekOfMonth = 5;
  return event;
}

// Every occurrence inside from..to, by the walk protocol.
std::vector<int32_t> Occurrences(const RecurrenceEvent& event, CalendarDate from, CalendarDate to) {
  RecurrenceCursor cursor;
  StartOccurrences(cursor, event, from, DateKeyOf(to));
  std::vector<int32_t> keys;
  CalendarDate occurrence;
  while (NextInPeriod(cursor, DateKeyOf(from), DateKeyOf(to), occurrence)) keys.push_back(DateKeyOf(occurrence));
  return keys;
}

using Keys = std::vector<int32_t>;

}  // namespace

TEST(Recurrence, RuleEdgeCases) {
  struct Case {
    const char* what;
    RecurrenceEvent event;
    CalendarDate from, to;
    Keys expected;
  };
  const Case cases[] = {
      {"once", Event({1994, 9, 6}, 1, 0, {1994, 9, 6}), {1994, 1, 1}, {1994, 12, 31}, {19940906}},
      {"once after its close date", Event({1994, 9, 6}, 1, 0, {1994, 9, 5}), {1994, 1, 1}, {1994, 12, 31}, {}},
      {"every day to its close", Event({1994, 9, 28}, 2, 0, {1994, 10, 2}), {1994, 9, 1}, {1994, 10, 31},
       {19940928, 19940929, 19940930, 19941001, 19941002}},
      {"every 2 weeks", Event({1994, 9, 6}, 4), {1994, 10, 1}, {1994, 10, 31}, {19941004, 19941018}},
      {"every 4 weeks over February", Event({1994, 1, 31}, 5), {1994, 2, 1}, {1994, 3, 31}, {19940228, 19940328}},
      {"every month on the 28th", Event({1994, 1, 28}, 6), {1994, 2, 1}, {1994, 4, 30}, {19940228, 19940328, 19940428}},
      {"last day", Event({1994, 1, 31}, 7), {1994, 1, 1}, {1994, 4, 30}, {19940131, 19940228, 19940331, 19940430}},
      {"fourth last day", Event({1996, 1, 28}, 10), {1996, 1, 1}, {1996, 3, 31}, {19960128, 19960226, 19960328}},
      {"2nd Tuesday monthly", Event({1994, 9, 13}, 11), {1994, 10, 1}, {1994, 12, 31}, {19941011, 19941108, 19941213}},
      {"last Monday, fifth or fourth", Event({1994, 1, 31}, 12), {1994, 1, 1}, {1994, 4, 30},
       {19940131, 19940228, 19940328, 19940425}},
      {"1st Monday of November +1", Event({1994, 11, 7}, 17, 1), {1994, 1, 1}, {1995, 12, 31}, {19941108, 19951107}},
      {"29 February every year", Event({1996, 2, 29}, 13), {1997, 1, 1}, {2000, 12, 31},
       {19970228, 19980228, 19990228, 20000229}},
      {"every 4 years", Event({1994, 9, 6}, 16), {1995, 1, 1}, {2006, 12, 31}, {19980906, 20020906, 20060906}},
      {"last Thursday of November", Event({1994, 11, 24}, 18), {1995, 1, 1}, {1996, 12, 31}, {19951130, 19961128}},
      {"nearest Monday leaves the month", Event({1999, 1, 31}, 19), {1999, 1, 1}, {1999, 1, 31}, {19990125}},
      {"nearest Monday from a Thursday", Event({1994, 9, 15}, 19), {1994, 9, 1}, {1994, 9, 30}, {19940912}},
      {"previous Monday from a Monday", Event({1998, 5, 25}, 21), {1998, 5, 1}, {1998, 5, 31}, {19980518}},
      {"Saturday 30 April stays", Event({1994, 4, 30}, 24), {1994, 4, 1}, {1994, 4, 30}, {19940430}},
      {"Saturday 28 April to Monday", Event({2001, 4, 28}, 24), {2001, 4, 1}, {2001, 4, 30}, {20010430}},
      {"Saturday 30 December stays", Event({1995, 12, 30}, 24), {1995, 12, 1}, {1996, 1, 31}, {19951230}},
      {"Saturday 29 December to Monday 31", Event({2001, 12, 29}, 24), {2001, 12, 1}, {2002, 1, 31}, {20011231}},
      {"Sun->Mon starts from its own day each year", Event({2000, 7, 1}, 22), {2001, 1, 1}, {2002, 12, 31},
       {20010702, 20020701}},
      {"Sat->Fri, Sun->Mon", Event({1994, 12, 25}, 23), {1994, 1, 1}, {1999, 12, 31},
       {19941226, 19951225, 19961225, 19971225, 19981225, 19991224}},
      {"yearly rule before the event date counts", Event({1994, 12, 1}, 25), {1994, 1, 1}, {1994, 12, 31}, {19940403}},
      {"feast after 2020", Event({2021, 1, 1}, 25), {2021, 1, 1}, {2021, 12, 31}, {20210404}},
      {"to the end of 2099", Event({2099, 12, 30}, 2), {2099, 12, 1}, {2099, 12, 31}, {20991230, 20991231}},
  };
  for (const Case& c : cases) EXPECT_EQ(Occurrences(c.event, c.from, c.to), c.expected) << c.what;
}

TEST(Recurrence, NearestWeekdayFromEveryWeekday) {
  // 1994-09-11 is a Sunday; the rule looks at 11..17 September, and 1 and 30 at the edges.
  struct Case { int day; int nearestMonday; int nearestWeekday; };
  const Case cases[] = {{11, 12, 12}, {12, 12, 12}, {13, 12, 12}, {14, 12, 12},
                        {15, 12, 16}, {16, 19, 16}, {17, 19, 16}, {30, 26, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(Occurrences(Event({1994, 9, uint8_t(c.day)}, 19), {1994, 9, 1}, {1994, 9, 30}),
              Keys{19940900 + c.nearestMonday});
    EXPECT_EQ(Occurrences(Event({1994, 9, uint8_t(c.day)}, 20), {1994, 9, 1}, {1994, 9, 30}),
              Keys{19940900 + c.nearestWeekday});
  }
  // Saturday 1 October: Friday would leave the month, so the Monday after.
  EXPECT_EQ(Occurrences(Event({1994, 10, 1}, 20), {1994, 10, 1}, {1994, 10, 31}), Keys{19941003});
}

TEST(Recurrence, EasterFromItsOwnYearUntilTheTableEnds) {
  const Keys keys = Occurrences(Event({1994, 1, 1}, 25), {1800, 1, 1}, {2099, 12, 31});
  ASSERT_EQ(keys.size(), 106u);
  EXPECT_EQ(keys.front(), 19940403);
  EXPECT_EQ(keys[1], 19950416);
  EXPECT_EQ(keys[26], 20200412);
  EXPECT_EQ(keys[27], 20210404);
  EXPECT_EQ(keys.back(), 20990412);
}

// The jump towards the period: a walk that began two centuries earlier needs at most one ordinary step.
TEST(Recurrence, WalksFromTheEarly1800sReachAMonthOf2099AtOnce) {
  const int frequencies[] = {2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 16, 17, 22};
  for (int frequency : frequencies) {
    SCOPED_TRACE(frequency);
    RecurrenceCursor cursor;
    StartOccurrences(cursor, Event({1803, 6, 1}, frequency), {2099, 6, 1}, 20990630);
    int steps = 0;
    while (!cursor.done && DateKeyOf(cursor.date) < 20990601) {
      if (KindOf(frequency) == FrequencyKind::kYearly) cursor.date.day = cursor.eventDay;
      NextOccurrence(cursor);
      ++steps;
    }
    EXPECT_LE(steps, 1);
    EXPECT_FALSE(cursor.done);
  }
}

TEST(Recurrence, ValuesOutsideTheirRangesNeverOccur) {
  RecurrenceEvent outOfRange = Event({1994, 9, 6}, 2);
  outOfRange.inRange = false;
  struct Case { const char* what; RecurrenceEvent event; };
  const Case cases[] = {
      {"month 0", Event({1994, 0, 6}, 2)},      {"month 13", Event({1994, 13, 6}, 13)},
      {"day 45", Event({1994, 1, 45}, 3)},      {"31 April", Event({1994, 4, 31}, 1, 0, {1994, 4, 31})},
      {"year 1700", Event({1700, 1, 1}, 2)},    {"year 2200", Event({2200, 1, 1}, 13)},
      {"frequency 0", Event({1994, 9, 6}, 0)},  {"frequency 99", Event({1994, 9, 6}, 99)},
      {"plus days 9", Event({1994, 11, 7}, 17, 9)}, {"close month 13", Event({1994, 9, 6}, 2, 0, {1994, 13, 1})},
      {"flagged by its owner", outOfRange},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Occurrences(c.event, {1800, 1, 1}, {2099, 12, 31}).empty()) << c.what;
}

// A file may hold a close date past 2099: the event occurs up to the end of the calendar.
TEST(Recurrence, ACloseDatePast2099EndsWithTheCalendar) {
  struct Case { const char* what; RecurrenceEvent event; CalendarDate from; Keys expected; };
  const Case cases[] = {
      {"daily", Event({2099, 12, 29}, 2, 0, {2150, 6, 30}), {2099, 12, 1}, {20991229, 20991230, 20991231}},
      {"yearly", Event({1994, 9, 6}, 13, 0, {2100, 1, 1}), {2099, 1, 1}, {20990906}},
      {"once", Event({2099, 12, 31}, 1, 0, {32767, 12, 31}), {2099, 12, 1}, {20991231}},
      {"monthly, last day", Event({2099, 10, 31}, 7, 0, {2100, 2, 29}), {2099, 10, 1}, {20991031, 20991130, 20991231}},
      {"a close month 13 still never", Event({2099, 12, 29}, 2, 0, {2150, 13, 1}), {2099, 12, 1}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Occurrences(c.event, c.from, {2099, 12, 31}), c.expected) << c.what;
}

TEST(Recurrence, TheSecondCursorKeepsAPosition) {
  RecurrenceCursor secondary = CursorOf(Event({1994, 9, 6}, 3));
  RecurrenceCursor primary = secondary;
  EXPECT_EQ(primary.date, (CalendarDate{1994, 9, 6}));
  EXPECT_EQ(primary.frequency, 3);
  NextOccurrence(primary);
  EXPECT_EQ(primary.date, (CalendarDate{1994, 9, 13}));
  secondary = primary;
  EXPECT_EQ(secondary.date, (CalendarDate{1994, 9, 13}));
  EXPECT_EQ(secondary.currentKey, 19940913);
}

TEST(FrequencyTables, KindsStepsAndDateNames) {
  EXPECT_EQ(KindOf(1), FrequencyKind::kOnce);
  EXPECT_EQ(KindOf(5), FrequencyKind::kDaily);
  EXPECT_EQ(KindOf(12), FrequencyKind::kMonthly);
  EXPECT_EQ(KindOf(38), FrequencyKind::kYearly);
  EXPECT_EQ(KindOf(0), FrequencyKind::kNone);
  EXPECT_EQ(KindOf(39), FrequencyKind::kNone);
  EXPECT_EQ(StepOf(8), 1);
  EXPECT_EQ(StepOf(16), 4);
  EXPECT_EQ(StepOf(99), 0);
  EXPECT_TRUE(NameUsesEventDate(21));
  EXPECT_FALSE(NameUsesEventDate(22));
}
