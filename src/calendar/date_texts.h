#pragma once
// The fixed-width date and time texts. A value with no name, or too wide for its field,
// shows as question marks of the field's width, so every text keeps its width.

#include <string>
#include <string_view>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"

namespace platform {
struct LocalTime;
}

struct TimeTexts {
  std::string longForm;  // " 9:05 am  ", or with seconds " 3:07:09 pm  "
  std::string compact;   // "0905a"
};

std::string PadLeft(std::string_view text, int n);  // blanks in front up to n
std::string RightAligned(long value, int width);   // a number in a field, wider if need be

std::string_view MonthAbbrev(int month);      // "Jan"
std::string_view MonthName(int month);        // " January ", blank-filled to 9
std::string_view WeekdayAbbrev(int weekday);  // "Sun."
std::string_view WeekdayName(int weekday);    // "Sunday", not padded
std::string_view OrdinalText(int n);          // "1st" .. "9th"
std::string_view IncrementText(int n);        // "+1" .. "+9"

std::string DateText(int year, int month, int day, int weekday);  // "Tue. Sep  6, 1994"
inline std::string DateText(const CalendarDate& date, int weekday) {
  return DateText(date.year, date.month, date.day, weekday);
}
TimeTexts TimeText(int hour, int minute, int second = -1);  // second -1: none
// The range of an event's start and end: 23 and 11 characters, blank for no time.
TimeTexts EventTimeText(ClockTime start, ClockTime end);
// 37 characters: the event date's text, then " - " and the close date's, or 20 blanks.
std::string DateRangeText(const CalendarDate& eventDate, int weekday, const CalendarDate& closeDate);
std::string NowText(const platform::LocalTime& now);  // 32 characters, of a reading the caller made

// The three lines of the date information block: the date being edited (left) and its
// day of year, weekday and distance from the month's end (right).
struct DateBlockTexts {
  std::string left[3];
  std::string right[3];
};
DateBlockTexts DateBlockOf(const CalendarDate& date);
