#include "calendar/calendar_tables.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

constexpr int kYears = kLastYear - kFirstYear + 1;
constexpr uint8_t kCommonMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Weekday offset of the 1st of each month from 1 January in a common year.
constexpr uint8_t kMonthOffset[13] = {0, 0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};

constexpr bool IsLeapYear(int year) {
  return year % 100 == 0 ? year % 400 == 0 : year % 4 == 0;
}

// 1800-01-01 is a Wednesday; each year moves the weekday on by one, a leap year by two.
constexpr void BuildYears(CalendarTables& t) {
  int weekday = 4;
  int32_t days = 0;
  for (int i = 1; i <= kYears; ++i) {
    if (weekday > 7) weekday -= 7;
    const bool leap = IsLeapYear(i + kFirstYear - 1);
    t.yearType[i] = static_cast<uint8_t>(leap ? weekday + 7 : weekday);
    if (leap) ++weekday;
    t.daysBeforeYear[i] = days;
    days += leap ? 366 : 365;
    ++weekday;
  }
}

constexpr void BuildRow(CalendarTables& t, int type, int januaryWeekday, int leap) {
  int16_t before = 0;
  for (int month = 1; month <= 12; ++month) {
    int start = kMonthOffset[month] + januaryWeekday + (month >= 3 ? leap : 0);
    if (start > 7) start -= 7;
    const int length = kCommonMonthLength[month] + (month == 2 ? leap : 0);
    t.monthStartWeekday[type][month] = static_cast<uint8_t>(start);
    t.monthLength[type][month] = static_cast<uint8_t>(length);
    t.daysBeforeMonth[type][month] = before;
    before = static_cast<int16_t>(before + length);
  }
}

constexpr CalendarTables MakeCalendarTables() {
  CalendarTables t;
  BuildYears(t);
  for (int weekday = 1; weekday <= 7; ++weekday) {
    BuildRow(t, weekday, weekday, 0);
    BuildRow(t, weekday + 7, weekday, 1);
  }
  return t;
}

constexpr CalendarTables kTables = MakeCalendarTables();

constexpr int32_t DayNumberIn(const CalendarTables& t, int year, int month, int day) {
  const int i = YearIndex(year);
  return t.daysBeforeYear[i] + t.daysBeforeMonth[t.yearType[i]][MonthIndex(month)] + day;
}

// Positive remainder, for days before the 1st of a month.
constexpr int Mod7(int n) { return ((n % 7) + 7) % 7; }

}  // namespace

const CalendarTables calendarTables = kTables;
const int32_t MaxDayNumber = DayNumberIn(kTables, 2099, 12, 31);

static_assert(DayNumberIn(kTables, 2099, 12, 31) == 109573);
static_assert(kTables.yearType[1900 - kFirstYear + 1] == 2);
static_assert(kTables.yearType[2000 - kFirstYear + 1] == 14);

void BuildCalendarTables() {}

int32_t DayNumberOf(int year, int month, int day) { return DayNumberIn(kTables, year, month, day); }

bool DateOfDayNumber(int32_t dayNumber, CalendarDate& date) {
  if (dayNumber < 1 || dayNumber > MaxDayNumber) return false;
  // The last year whose start lies before the day: a guess from the mean year, then a step.
  int i = std::clamp(static_cast<int>((dayNumber - 1) / 365.2425) + 1, 1, kYears);
  while (i > 1 && kTables.daysBeforeYear[i] >= dayNumber) --i;
  while (i < kYears && kTables.daysBeforeYear[i + 1] < dayNumber) ++i;
  int rest = dayNumber - kTables.daysBeforeYear[i];
  const int type = kTables.yearType[i];
  int month = 12;
  while (kTables.daysBeforeMonth[type][month] >= rest) --month;
  rest -= kTables.daysBeforeMonth[type][month];
  date = CalendarDate{static_cast<int16_t>(i + kFirstYear - 1), static_cast<uint8_t>(month),
                      static_cast<uint8_t>(rest)};
  return true;
}

DateInfo DescribeDate(int year, int month, int day) {
  DateInfo info;
  info.yearType = kTables.yearType[YearIndex(year)];
  const int m = MonthIndex(month);
  info.monthStartWeekday = kTables.monthStartWeekday[info.yearType][m];
  info.monthLength = kTables.monthLength[info.yearType][m];
  info.weekday = static_cast<uint8_t>(Mod7(info.monthStartWeekday + day - 2) + 1);
  info.weekOfMonth = static_cast<uint8_t>((day - 1) / 7 + 1);
  info.weekdayCount = static_cast<uint8_t>((info.monthLength - day) / 7 + info.weekOfMonth);
  info.daysToMonthEnd = static_cast<uint8_t>(info.monthLength - day + 1);
  info.dayOfYear = static_cast<int16_t>(kTables.daysBeforeMonth[info.yearType][m] + day);
  return info;
}

Today TodayOf(const platform::LocalTime& now) {
  Today today;
  today.year = static_cast<int16_t>(now.year);
  today.month = static_cast<uint8_t>(now.month);
  today.day = static_cast<uint8_t>(now.day);
  const DateInfo info = DescribeDate(today.year, today.month, today.day);
  today.weekday = info.weekday;
  today.weekOfMonth = info.weekOfMonth;
  today.hour = static_cast<uint8_t>(now.hour);
  today.minute = static_cast<uint8_t>(now.minute);
  today.second = static_cast<uint8_t>(now.second);
  return today;
}
