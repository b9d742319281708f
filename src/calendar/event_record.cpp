#include "calendar/event_record.h"

bool DatesAndTimesExist(const CalendarDate& date, const CalendarDate& close, ClockTime start, ClockTime end) {
  return IsRealDate(date.year, date.month, date.day) && IsRealCloseDate(close.year, close.month, close.day) &&
         TimeExists(start) && TimeExists(end);
}
