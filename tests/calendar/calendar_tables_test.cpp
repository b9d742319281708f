#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar/calendar_tables.h"
#include "harness/headless_run.h"

TEST(CalendarTables, DayNumbersAndYearTypes) {
  struct Case { int year, month, day; int32_t dayNumber; int yearType; };
  const Case cases[] = {
      {1800, 1, 1, 1, 4},         {1900, 1, 1, 36525, 2},     {2000, 1, 1, 73049, 14},
      {2099, 12, 31, 109573, 5},  {1994, 1, 1, 70858, 7},     {1800, 3, 1, 60, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(DayNumberOf(c.year, c.month, c.day), c.dayNumber);
    EXPECT_EQ(DescribeDate(c.year, c.month, c.day).yearType, c.yearType);
  }
  EXPECT_EQ(MaxDayNumber, 109573);
  EXPECT_EQ(DayNumberOf(1994, 4, 31), DayNumberOf(1994, 5, 1));  // the day is simply added
  EXPECT_EQ(DateKeyOf(2099, 12, 31), 20991231);
}

TEST(CalendarTables, EveryDayOfTheRangeGoesAndComesBack) {
  CalendarDate date;
  int32_t expected = 1;
  int weekday = 4;  // 1800-01-01 is a Wednesday
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int length = DescribeDate(year, month, 1).monthLength;
      for (int day = 1; day <= length; ++day, ++expected, weekday = weekday % 7 + 1) {
        ASSERT_EQ(DayNumberOf(year, month, day), expected);
        ASSERT_TRUE(DateOfDayNumber(expected, date));
        ASSERT_EQ(date, (CalendarDate{int16_t(year), uint8_t(month), uint8_t(day)}));
        ASSERT_EQ(DescribeDate(year, month, day).weekday, weekday) << year << "-" << month << "-" << day;
      }
    }
  }
  EXPECT_EQ(expected - 1, MaxDayNumber);
  EXPECT_EQ(DescribeDate(2000, 2, 1).monthLength, 29);
  EXPECT_EQ(DescribeDate(1900, 2, 1).monthLength, 28);
  EXPECT_EQ(DescribeDate(2000, 12, 31).dayOfYear, 366);
}

namespace {

// The answers about one date in one line, to compare and to show.
std::string Answers(int32_t dayNumber, unsigned weekday, unsigned length, unsigned weekOfMonth, unsigned count,
                    unsigned toMonthEnd, int dayOfYear, unsigned monthStart) {
  return "day number " + std::to_string(dayNumber) + ", weekday " + std::to_string(weekday) + ", length " +
         std::to_string(length) + ", week " + std::to_string(weekOfMonth) + " of " + std::to_string(count) +
         ", to the month's end " + std::to_string(toMonthEnd) + ", day of year " + std::to_string(dayOfYear) +
         ", the 1st on " + std::to_string(monthStart);
}

}  // namespace

// Every answer about every day of the range, against the calendar of <chrono>.
TEST(CalendarTables, EveryDayAgreesWithChrono) {
  using namespace std::chrono;
  const sys_days first{1800y / January / 1d};
  for (sys_days d = first; d <= sys_days{2099y / December / 31d}; d += days{1}) {
    const year_month_day ymd{d};
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), day = int(unsigned(ymd.day()));
    const unsigned length = unsigned(year_month_day_last{ymd.year() / ymd.month() / last}.day());
    const unsigned count = year_month_weekday{ymd.year() / ymd.month() / weekday{d}[5]}.ok() ? 5 : 4;
    const std::string expected =
        Answers(int32_t((d - first).count() + 1), weekday{d}.c_encoding() + 1, length,
                year_month_weekday{d}.index(), count, length - unsigned(day) + 1,
                int((d - sys_days{ymd.year() / January / 1d}).count() + 1),
                weekday{sys_days{ymd.year() / ymd.month() / 1d}}.c_encoding() + 1);
    const DateInfo info = DescribeDate(y, m, day);
    const std::string answered = Answers(DayNumberOf(y, m, day), info.weekday, info.monthLength, info.weekOfMonth,
                                         info.weekdayCount, info.daysToMonthEnd, info.dayOfYear,
                                         info.monthStartWeekday);
    ASSERT_EQ(answered, expected) << y << "-" << m << "-" << day;
  }
}

TEST(CalendarTables, DayNumbersOutsideTheRangeLeaveTheDateAlone) {
  CalendarDate date{1994, 9, 6};
  EXPECT_FALSE(DateOfDayNumber(0, date));
  EXPECT_FALSE(DateOfDayNumber(109574, date));
  EXPECT_FALSE(DateOfDayNumber(-5, date));
  EXPECT_EQ(date, (CalendarDate{1994, 9, 6}));
  EXPECT_TRUE(DateOfDayNumber(109573, date));
  EXPECT_EQ(date, (CalendarDate{2099, 12, 31}));
}

TEST(CalendarTables, DescribeDateAnswers) {
  struct Case { int year, month, day, weekday, weekOfMonth, weekdayCount, toMonthEnd, dayOfYear; };
  const Case cases[] = {
      {1994, 1, 31, 2, 5, 5, 1, 31},  {1994, 9, 6, 3, 1, 4, 25, 249},
      {1994, 2, 27, 1, 4, 4, 2, 58},  {2000, 2, 29, 3, 5, 5, 1, 60},
      {1994, 9, 15, 5, 3, 5, 16, 258},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const DateInfo info = DescribeDate(c.year, c.month, c.day);
    EXPECT_EQ(info.weekday, c.weekday);
    EXPECT_EQ(info.weekOfMonth, c.weekOfMonth);
    EXPECT_EQ(info.weekdayCount, c.weekdayCount);
    EXPECT_EQ(info.daysToMonthEnd, c.toMonthEnd);
    EXPECT_EQ(info.dayOfYear, c.dayOfYear);
  }
}

// Dates the loader takes as they stand: answers inside the tables' ranges, nothing read past them.
TEST(CalendarTables, DatesThatAreNotRealGiveHarmlessAnswers) {
  struct Case { int year, month, day; };
  const Case cases[] = {{1994, 13, 1}, {1994, 0, 1}, {1994, 4, 31}, {1994, 1, 45},
                        {1700, 1, 1},  {2200, 6, 1}, {-32768, 255, 255}, {32767, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_FALSE(IsRealDate(c.year, c.month, c.day));
    const DateInfo info = DescribeDate(c.year, c.month, c.day);
    EXPECT_GE(info.weekday, 1);
    EXPECT_LE(info.weekday, 7);
    EXPECT_GE(info.yearType, 1);
    EXPECT_LE(info.yearType, 14);
    EXPECT_GE(info.monthLength, 28);
    EXPECT_LE(info.monthLength, 31);
    const int32_t dayNumber = DayNumberOf(c.year, c.month, c.day);
    EXPECT_GT(dayNumber, -400);
    EXPECT_LT(dayNumber, 110000);
  }
  EXPECT_TRUE(IsRealDate(2000, 2, 29));
  EXPECT_FALSE(IsRealDate(1900, 2, 29));
}

TEST(CalendarTables, TodayComesFromTheClockReadingItIsGiven) {
  const Today today = TodayOf(platform::LocalTime{1994, 9, 6, 10, 30, 0, 0});
  EXPECT_EQ(today.year, 1994);
  EXPECT_EQ(today.month, 9);
  EXPECT_EQ(today.day, 6);
  EXPECT_EQ(today.weekday, 3);
  EXPECT_EQ(today.weekOfMonth, 1);
  EXPECT_EQ(today.hour, 10);
  EXPECT_EQ(today.minute, 30);
}
