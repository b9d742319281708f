#pragma once
// What the keys of date and time entry do to the values, with no screen and no sound: one key
// applied to a date or to the pair of times. The entry widgets of the screens call these and
// give the click when a date wrapped round.

#include <cstdint>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"

// The part of a date that has the focus; its number is the date block's highlighted line.
enum class DatePart : uint8_t { kYear = 1, kMonth = 2, kDay = 3 };

// The date of Shift+F10.
constexpr CalendarDate kShiftF10Date{1954, 1, 21};

struct DateKeyResult {
  bool used = false;     // the key changed (or set) the date
  bool wrapped = false;  // it went round an end of a month, a year or the calendar: the click
};

// One key on a date while no picker is open: the jump keys, the year keys, and Left and Right
// on the focused part. `other` is the other slot's date, `now` today's. The day is clamped
// into its month afterwards, whatever the key.
DateKeyResult InlineDateKey(DatePart part, uint8_t ch, uint8_t code, CalendarDate& date,
                            const CalendarDate& other, const CalendarDate& now);
// The month a letter key picks from `month` ("j" goes January, June, July, January); 0 when
// the character is no month letter.
int MonthOfLetter(uint8_t ch, int month);
// A day past the end of its month becomes the month's last day.
void ClampDay(CalendarDate& date);

// Decades of the year picker: 1 = 1800-1809 .. 30 = 2090-2099.
constexpr int kDecades = 30;
constexpr int DecadeOf(int year) { return (year - kFirstYear) / 10 + 1; }

// One key on the time of `slot` (1 start, 2 end) while no picker is open; true when the key
// was one of the time keys. A result of 00:00 becomes 00:01, the stored form of "no time".
bool InlineTimeKey(uint8_t code, int slot, ClockTime& start, ClockTime& end);
// 00:00 is never kept: true when the time was turned into 00:01.
bool AvoidMidnight(ClockTime& time);
// The hour grid's move from `before` to the hour of `time`: leaving hour 0 from 00:01 starts
// the new hour at minute 0, so that 00:01 goes to 05:00 and not to 05:01.
void StartNewHour(ClockTime before, ClockTime& time);
