#pragma once
// Every occurrence of an events table row, as the month builds file them: the one walk over
// the whole calendar, keeping only real days (a rule that keeps the 31st passes the short
// months, whose builds never show such a day).

#include <vector>

#include "calendar/event_table.h"
#include "calendar/recurrence.h"

std::vector<CalendarDate> OccurrencesOf(const RecurrenceEvent& event, int32_t firstKey = 18000101,
                                        int32_t lastKey = 20991231);
std::vector<CalendarDate> OccurrencesOfRow(const EventTable& table, int row, int32_t firstKey = 18000101,
                                           int32_t lastKey = 20991231);
