// The frequency rules as RRULEs and back, without libical: the mapping both directions share.

#include <gtest/gtest.h>

#include "lib/ics_rules.h"

namespace {

CalendarDate Date(int year, int month, int day) {
  return {static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

TEST(IcsRules, EachExpressibleRuleAndItsWayBack) {
  struct Case { int frequency, plus; CalendarDate date; const char* rrule; };
  const Case cases[] = {
      {1, 0, Date(1994, 9, 6), ""},
      {2, 0, Date(1994, 9, 6), "FREQ=DAILY"},
      {4, 0, Date(1994, 9, 6), "FREQ=WEEKLY;INTERVAL=2"},
      {5, 0, Date(1994, 9, 6), "FREQ=WEEKLY;INTERVAL=4"},
      {6, 0, Date(1994, 9, 28), "FREQ=MONTHLY"},
      {6, 0, Date(1994, 9, 29), ""},  // the checks refuse it; its dates are listed
      {8, 0, Date(1994, 4, 29), "FREQ=MONTHLY;BYMONTHDAY=-2"},
      {8, 0, Date(1994, 4, 30), ""},  // not the second last day
      {11, 0, Date(1994, 11, 8), "FREQ=MONTHLY;BYDAY=2TU"},
      {12, 0, Date(1994, 1, 31), "FREQ=MONTHLY;BYDAY=-1MO"},
      {12, 0, Date(1994, 1, 24), ""},  // not the last Monday
      {14, 0, Date(1994, 9, 6), "FREQ=YEARLY;INTERVAL=2"},
      {13, 0, Date(1996, 2, 29), "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"},  // 28 February in the other years
      {17, 0, Date(1994, 11, 7), "FREQ=YEARLY;BYMONTH=11;BYDAY=1MO"},
      {17, 1, Date(1994, 11, 7), "FREQ=YEARLY;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8"},
      {18, 2, Date(1995, 5, 29), "FREQ=YEARLY;BYMONTH=5;BYDAY=WE;BYMONTHDAY=-5,-4,-3,-2,-1"},
      {19, 0, Date(1994, 5, 25), ""},
      {25, 0, Date(1994, 4, 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frequency << " " << c.date.year << "-" << int(c.date.month) << "-" << int(c.date.day));
    const std::optional<RecurrenceRule> rule = RuleOfEvent(DerivedEvent(c.date, Date(2099, 12, 31), c.frequency, c.plus));
    EXPECT_EQ(rule ? RuleText(*rule) : "", c.rrule);
    if (!rule || c.frequency == 1) continue;
    // back from the first occurrence: the same rule, plus days and event date
    CalendarDate first = c.date;
    if (c.plus > 0) (void)DateOfDayNumber(DayNumberOf(c.date.year, c.date.month, c.date.day) + c.plus, first);
    const std::optional<MappedRule> back = MapRule(*rule, first);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->frequency, c.frequency);
    EXPECT_EQ(back->plusDays, c.plus);
    EXPECT_EQ(back->eventDate, c.date);
  }
}

// Rules read from a file: the start's own weekday, day or month written out, or weeks as
// days, are the same rule; parts no frequency has, or a start the rule does not keep, none.
TEST(IcsRules, ReadRulesInOtherWords) {
  RecurrenceRule weekly;
  weekly.frequency = RuleFrequency::kWeekly;
  weekly.byDay = {{0, 3}};  // Tuesday, the start's own
  ASSERT_TRUE(MapRule(weekly, Date(1994, 9, 6)).has_value());
  EXPECT_EQ(MapRule(weekly, Date(1994, 9, 6))->frequency, 3);
  EXPECT_FALSE(MapRule(weekly, Date(1994, 9, 7)).has_value());  // a Wednesday start
  RecurrenceRule days;
  days.frequency = RuleFrequency::kDaily;
  days.interval = 14;
  EXPECT_EQ(MapRule(days, Date(1994, 9, 6))->frequency, 4);
  days.interval = 3;
  EXPECT_FALSE(MapRule(days, Date(1994, 9, 6)).has_value());
  RecurrenceRule yearly;
  yearly.frequency = RuleFrequency::kYearly;
  yearly.byMonth = {9};
  yearly.byMonthDay = {6};
  EXPECT_EQ(MapRule(yearly, Date(1994, 9, 6))->frequency, 13);
  yearly.otherParts = true;  // a BYSETPOS, say
  EXPECT_FALSE(MapRule(yearly, Date(1994, 9, 6)).has_value());
  RecurrenceRule fifth;  // the 5th Tuesday is the last one: the checks make it "last"
  fifth.frequency = RuleFrequency::kMonthly;
  fifth.byDay = {{-1, 3}};
  EXPECT_EQ(MapRule(fifth, Date(1994, 11, 29))->frequency, 12);
  RecurrenceRule leap;  // every year on 29 February gives nothing in three years of four
  leap.frequency = RuleFrequency::kYearly;
  EXPECT_FALSE(MapRule(leap, Date(1996, 2, 29)).has_value());
}

}  // namespace
