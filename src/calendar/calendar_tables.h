#pragma once
// Calendar tables for 1800-2099, day numbers, date keys and today's date.

#include <cstdint>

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
  uint8_t hour = 0, minute = 0, second = 0;  // read at start-up only
};
extern Today today;

void BuildCalendarTables();
void ReadToday();
DateInfo DescribeDate(int year, int month, int day);
