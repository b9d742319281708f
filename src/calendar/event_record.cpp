#include "calendar/event_record.h"

#include "platform/program_state.h"

EventRecord working;
VESPRA_STATE(working);

CalendarDate& DateSlot(int slot) { return slot == 2 ? working.closeDate : working.eventDate; }
ClockTime& TimeSlot(int slot) { return slot == 2 ? working.end : working.start; }

namespace {

bool TimeExists(ClockTime time) { return time.hour <= 23 && time.minute <= 59; }

}  // namespace

bool DateAndTimesExist(const EventRecord& event) {
  const CalendarDate& date = event.eventDate;
  const CalendarDate& close = event.closeDate;
  return IsRealDate(date.year, date.month, date.day) && IsRealCloseDate(close.year, close.month, close.day) &&
         TimeExists(event.start) && TimeExists(event.end);
}
