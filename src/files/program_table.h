#pragma once
// The program's one events table: the events file the screens load, show and change. It sits
// below the features because the events list, the views and the overlap check all work on it;
// the engine reads only the table it is handed, and these forms hand it this one.

#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_tables.h"
#include "calendar/event_table.h"
#include "calendar/recurrence.h"
#include "toolkit/today.h"

extern EventTable eventTable;

// Loads the lines into the program's table, a pestering event on today's date.
[[nodiscard]] inline EventsParseResult ParseEventLines(const std::vector<std::string>& lines,
                                                       bool cut = false) {
  return ParseEventLines(eventTable, lines, today, cut);
}
inline std::string EventLine(int row) { return EventLine(eventTable, row); }
inline void CopyRow(int from, int to) { CopyRow(eventTable, from, to); }
inline void RefreshPester(int row) { RefreshPester(eventTable, row, today); }

// The row's fields in the program's table.
inline CalendarDate EventDateOf(int row) { return EventDateOf(eventTable, row); }
inline CalendarDate CloseDateOf(int row) { return CloseDateOf(eventTable, row); }
inline ClockTime StartOf(int row) { return StartOf(eventTable, row); }
inline ClockTime EndOf(int row) { return EndOf(eventTable, row); }
inline std::string_view DescriptionOf(int row) { return DescriptionOf(eventTable, row); }
inline RecurrenceEvent RecurrenceOf(int row) { return RecurrenceOf(eventTable, row); }
inline bool DatesAndTimesExist(int row) { return DatesAndTimesExist(eventTable, row); }
inline void StartOccurrences(RecurrenceCursor& cursor, int row, CalendarDate periodStart, int32_t periodEndKey) {
  StartOccurrences(cursor, eventTable, row, periodStart, periodEndKey);
}
inline TimeTexts EventTimeText(int row) { return EventTimeText(eventTable, row); }
inline std::string DateRangeText(int row) { return DateRangeText(eventTable, row); }
