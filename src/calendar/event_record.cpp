#include "calendar/event_record.h"

#include "platform/program_state.h"

EventRecord working;
VESPRA_STATE(working);

TimeKind TimeKindOf(ClockTime start, ClockTime end) {
  if (start != end) return TimeKind::kSpan;
  return start.hour == 0 && start.minute <= 1 ? TimeKind::kNoTime : TimeKind::kInstant;
}

CalendarDate& DateSlot(int slot) { return slot == 2 ? working.closeDate : working.eventDate; }
ClockTime& TimeSlot(int slot) { return slot == 2 ? working.end : working.start; }
