#pragma once
// The program's one working record: the event that the entry screens, the date and time
// widgets and the date calculator edit, its dates and times as two slots each. The engine
// knows its shape only; the record itself belongs to the screens.

#include "calendar/event_record.h"

extern EventRecord working;

CalendarDate& DateSlot(int slot);  // 1 the event date, 2 the close date
ClockTime& TimeSlot(int slot);     // 1 the start, 2 the end
