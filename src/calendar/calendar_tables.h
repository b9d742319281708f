#pragma once
// Calendar tables for 1800-2099, day numbers, date keys, and today's date as a value.
// Weekdays are 1 = Sunday .. 7 = Saturday; DayNumber 1 is 1800-01-01.

#include <cstdint>

namespace platform {
struct LocalTime;
}

struct DateInfo {
  uint8_t yearType = 1;
  int16_t dayOfYear = 1;
  uint8_t monthStartWeekday = 1;
  uint8_t monthLength = 31;
  uint8_t daysToMonthEnd = 31;
  uint8_t weekday = 1;
  uint8_t weekOfMonth = 1;
  uint8_t weekdayCount = 5;
};

struct Today {
  int16_t year = 1994;
  uint8_t month = 1, day = 1, weekday = 7, weekOfMonth = 1;
  uint8_t hour = 0, minute = 0, second = 0;  // the time of day of the same reading
};

// A date as the events and the entry screens hold it; not necessarily a real one.
struct CalendarDate {
  int16_t year = 1994;
  uint8_t month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};

constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2099;

// One year type per kind of year: 1-7 common years starting on weekday 1-7, 8-14 leap years
// starting on weekday type - 7. Indexes start at 1, as the years, types and months do.
struct CalendarTables {
  uint8_t yearType[kLastYear - kFirstYear + 2] = {};
  int32_t daysBeforeYear[kLastYear - kFirstYear + 2] = {};
  uint8_t monthStartWeekday[15][13] = {};
  uint8_t monthLength[15][13] = {};
  int16_t daysBeforeMonth[15][13] = {};
};
extern const CalendarTables calendarTables;
extern const int32_t MaxDayNumber;  // DayNumber of 2099-12-31

// The tables are built by the compiler with the year and row steps, so they are ready
// before anything runs; the start-up step has nothing left to do.
void BuildCalendarTables();
// Today of a clock reading the caller made; the engine reads no clock.
Today TodayOf(const platform::LocalTime& now);

// Outside 1800..2099 or months 1..12 the nearest table row is used, so a date that the
// loader took as it stood gives harmless answers and never reads outside the tables.
constexpr int YearIndex(int year) {
  return year < kFirstYear ? 1 : year > kLastYear ? kLastYear - kFirstYear + 1 : year - kFirstYear + 1;
}
constexpr int MonthIndex(int month) { return month < 1 ? 1 : month > 12 ? 12 : month; }
// The two answers the occurrence walk needs at every step, by table look-up alone.
inline int MonthLength(int year, int month) {
  return calendarTables.monthLength[calendarTables.yearType[YearIndex(year)]][MonthIndex(month)];
}
inline int MonthStartWeekday(int year, int month) {
  return calendarTables.monthStartWeekday[calendarTables.yearType[YearIndex(year)]][MonthIndex(month)];
}
// In 1800..2099 and inside its month.
inline bool IsRealDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}
// A close date is only compared as a key, so it may lie past 2099, where every walk stops;
// its month and day must still be ones a date can have.
inline bool IsRealCloseDate(int year, int month, int day) {
  if (year > kLastYear) return month >= 1 && month <= 12 && day >= 1 && day <= 31;
  return IsRealDate(year, month, day);
}
int32_t DayNumberOf(int year, int month, int day);
// False (and date untouched) when dayNumber lies outside 1..MaxDayNumber.
[[nodiscard]] bool DateOfDayNumber(int32_t dayNumber, CalendarDate& date);
DateInfo DescribeDate(int year, int month, int day);
inline DateInfo DescribeDate(const CalendarDate& date) {
  return DescribeDate(date.year, date.month, date.day);
}
constexpr int32_t DateKeyOf(int year, int month, int day) {
  return year * 10000 + month * 100 + day;
}
constexpr int32_t DateKeyOf(const CalendarDate& date) {
  return DateKeyOf(date.year, date.month, date.day);
}
