#include "calendar/event_record.h"

#include "platform/program_state.h"

EventRecord working;
VESPRA_STATE(working);

CalendarDate& DateSlot(int slot) { return slot == 2 ? working.closeDate : working.eventDate; }
ClockTime& TimeSlot(int slot) { return slot == 2 ? working.end : working.start; }

bool DatesAndTimesExist(const CalendarDate& date, const CalendarDate& close, ClockTime start, ClockTime end) {
  return IsRealDate(date.year, date.month, date.day) && IsRealCloseDate(close.year, close.month, close.day) &&
         TimeExists(start) && TimeExists(end);
}
