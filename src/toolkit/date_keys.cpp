#include "toolkit/date_keys.h"

#include "platform/pc_keys.h"

namespace {

using namespace platform::scan;
constexpr uint8_t kAltT = platform::AltCode('t'), kAltS = platform::AltCode('s');
constexpr uint8_t kAltC = platform::AltCode('c'), kAltF = platform::AltCode('f');
constexpr uint8_t kAlt8 = platform::AltCode('8'), kAlt9 = platform::AltCode('9'),
                  kAlt0 = platform::AltCode('0');
constexpr uint8_t kShiftF10 = kShiftF1 + 9;

// A year one step past either end of the calendar comes round to the other end.
bool StepYear(CalendarDate& date, int step) {
  const int year = date.year + step;
  const bool wrapped = year > kLastYear || year < kFirstYear;
  date.year = static_cast<int16_t>(year > kLastYear    ? kFirstYear
                                   : year < kFirstYear ? kLastYear
                                                       : year);
  return wrapped;
}

bool StepMonth(CalendarDate& date, int step) {
  const int month = date.month + step;
  if (month >= 1 && month <= 12) {
    date.month = static_cast<uint8_t>(month);
    return false;
  }
  date.month = month > 12 ? 1 : 12;
  StepYear(date, step);
  return true;
}

bool StepDay(CalendarDate& date, int step) {
  const int day = date.day + step;
  if (day >= 1 && day <= MonthLength(date.year, date.month)) {
    date.day = static_cast<uint8_t>(day);
    return false;
  }
  StepMonth(date, step);
  date.day = static_cast<uint8_t>(step > 0 ? 1 : MonthLength(date.year, date.month));
  return true;
}

// The same last two digits in the century whose first year is given.
int16_t InCentury(int year, int first) {
  return static_cast<int16_t>(first + (year - kFirstYear) % 100);
}

// The keys every part takes; false when the code is none of them.
bool JumpOrYearKey(uint8_t code, CalendarDate& date, const CalendarDate& other,
                   const CalendarDate& now, bool& wrapped) {
  switch (code) {
    case kAltT: date = now; return true;
    case kAltS: date = other; return true;
    case kCtrlHome: date = {kFirstYear, 1, 1}; return true;
    case kCtrlEnd: date = {kLastYear, 12, 31}; return true;
    case kShiftF10: date = kShiftF10Date; return true;
    case kCtrlRight: wrapped = StepYear(date, 1); return true;
    case kCtrlLeft: wrapped = StepYear(date, -1); return true;
    case kAltC:
      // 2100 and later go back two centuries, so the last two digits stay
      date.year = static_cast<int16_t>(date.year + (date.year + 100 > kLastYear ? -200 : 100));
      return true;
    case kAlt8: date.year = InCentury(date.year, 1800); return true;
    case kAlt9: date.year = InCentury(date.year, 1900); return true;
    case kAlt0: date.year = InCentury(date.year, 2000); return true;
    default: return false;
  }
}

}  // namespace

void ClampDay(CalendarDate& date) {
  const int last = MonthLength(date.year, date.month);
  if (date.day > last) date.day = static_cast<uint8_t>(last);
}

int MonthOfLetter(uint8_t ch, int month) {
  switch (ch & ~0x20) {
    case 'A': return month >= 4 && month <= 7 ? 8 : 4;
    case 'D': return 12;
    case 'F': return 2;
    case 'J': return month <= 5 ? 6 : month == 6 ? 7 : 1;
    case 'M': return month == 3 || month == 4 ? 5 : 3;
    case 'N': return 11;
    case 'O': return 10;
    case 'S': return 9;
    default: return 0;
  }
}

DateKeyResult InlineDateKey(DatePart part, uint8_t ch, uint8_t code, CalendarDate& date,
                            const CalendarDate& other, const CalendarDate& now) {
  DateKeyResult result;
  if (ch == 0 && JumpOrYearKey(code, date, other, now, result.wrapped)) {
    result.used = true;
  } else if (ch == 0 && (code == kLeft || code == kRight)) {
    const int step = code == kRight ? 1 : -1;
    if (part == DatePart::kYear) result.wrapped = StepYear(date, step);
    if (part == DatePart::kMonth) result.wrapped = StepMonth(date, step);
    if (part == DatePart::kDay) result.wrapped = StepDay(date, step);
    result.used = true;
  } else if (part == DatePart::kMonth && MonthOfLetter(ch, date.month) != 0) {
    date.month = static_cast<uint8_t>(MonthOfLetter(ch, date.month));
    result.used = true;
  }
  ClampDay(date);
  return result;
}

bool AvoidMidnight(ClockTime& time) {
  if (time.hour != 0 || time.minute != 0) return false;
  time.minute = 1;
  return true;
}

void StartNewHour(ClockTime before, ClockTime& time) {
  if (before.hour == 0 && before.minute == 1 && time.hour != 0) time.minute = 0;
}

bool InlineTimeKey(uint8_t code, int slot, ClockTime& start, ClockTime& end) {
  ClockTime& time = slot == 2 ? end : start;
  const ClockTime other = slot == 2 ? start : end;
  constexpr ClockTime kNoTime{0, 1}, kLastMinute{23, 59};
  switch (code) {
    case kRight:
      if (++time.minute == 60) {
        time.minute = 0;
        time.hour = time.hour == 23 ? 0 : time.hour + 1;
      }
      break;
    case kLeft:
      if (time.minute-- == 0) {
        time.minute = 59;
        time.hour = time.hour == 0 ? 23 : time.hour - 1;
      }
      // going back from the first minute of the day passes midnight to its last minute
      if (time.hour == 0 && time.minute == 0) time = kLastMinute;
      break;
    case kAltS: time = other; break;
    case kDelete: start = end = kNoTime; break;
    case kAltF:
      start = kNoTime;
      end = kLastMinute;
      break;
    case kCtrlHome: time = kNoTime; break;
    case kCtrlEnd: time = kLastMinute; break;
    default: return false;
  }
  AvoidMidnight(start);
  AvoidMidnight(end);
  return true;
}
