#include "calendar/date_arithmetic.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace ch = std::chrono;

ch::sys_days Days(const CalendarDate& d) {
  return ch::year_month_day{ch::year{d.year}, ch::month{d.month}, ch::day{d.day}};
}

TEST(DateArithmetic, DaysBetweenAndDatePlusDaysAgreeWithChrono) {
  struct Case { CalendarDate from, to; };
  const Case cases[] = {
      {{1800, 1, 1}, {2099, 12, 31}}, {{1994, 9, 6}, {1994, 9, 6}},  {{1900, 2, 28}, {1900, 3, 1}},
      {{2000, 2, 28}, {2000, 3, 1}},  {{2024, 12, 31}, {1999, 1, 1}}, {{1994, 1, 31}, {1994, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.year << "-" << int{c.from.month} << "-" << int{c.from.day} << " to "
                                    << c.to.year << "-" << int{c.to.month} << "-" << int{c.to.day});
    const int32_t expected = (Days(c.to) - Days(c.from)).count();
    EXPECT_EQ(DaysBetween(c.from, c.to), expected);
    CalendarDate date{0, 0, 0};
    ASSERT_TRUE(DatePlusDays(c.from, expected, date));
    EXPECT_EQ(date, c.to);
  }
}

TEST(DateArithmetic, DatePlusDaysStopsAtTheCalendarsEnds) {
  const CalendarDate untouched{1994, 9, 6};
  struct Case { CalendarDate from; int64_t days; };
  const Case cases[] = {{{1800, 1, 1}, -1}, {{2099, 12, 31}, 1}, {{1994, 9, 6}, INT32_MAX}, {{1994, 9, 6}, INT32_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    CalendarDate date = untouched;
    EXPECT_FALSE(DatePlusDays(c.from, c.days, date));
    EXPECT_EQ(date, untouched);
  }
}

TEST(DateArithmetic, SpanBetweenBorrowsTheEarlierMonthsLength) {
  struct Case { CalendarDate earlier, later; int years, months, days; };
  const Case cases[] = {
      {{1994, 1, 31}, {1994, 3, 1}, 0, 1, 1},   // January's 31 days are borrowed
      {{1994, 2, 28}, {1994, 3, 1}, 0, 0, 1},
      {{1996, 2, 29}, {1997, 2, 28}, 0, 11, 28},  // 28 + 29 (February 1996) - 29
      {{1994, 9, 6}, {1994, 9, 6}, 0, 0, 0},    {{1994, 12, 25}, {1995, 1, 5}, 0, 0, 11},
      {{1800, 1, 1}, {2099, 12, 31}, 299, 11, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.earlier.year << "-" << int{c.earlier.month} << "-" << int{c.earlier.day});
    const DateSpan span = SpanBetween(c.earlier, c.later);
    EXPECT_EQ(span.years, c.years);
    EXPECT_EQ(span.months, c.months);
    EXPECT_EQ(span.days, c.days);
  }
}

}  // namespace
