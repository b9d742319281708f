#include "toolkit/working_record.h"

#include "platform/program_state.h"

EventRecord working;
VESPRA_STATE(working);

CalendarDate& DateSlot(int slot) { return slot == 2 ? working.closeDate : working.eventDate; }
ClockTime& TimeSlot(int slot) { return slot == 2 ? working.end : working.start; }
