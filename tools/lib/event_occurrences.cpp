#include "lib/event_occurrences.h"

#include "calendar/event_table.h"

std::vector<CalendarDate> OccurrencesOf(const RecurrenceEvent& event, int32_t firstKey, int32_t lastKey) {
  std::vector<CalendarDate> dates;
  RecurrenceCursor cursor;
  const CalendarDate start{static_cast<int16_t>(firstKey / 10000), static_cast<uint8_t>(firstKey / 100 % 100),
                           static_cast<uint8_t>(firstKey % 100)};
  StartOccurrences(cursor, event, start, lastKey);
  CalendarDate date;
  while (NextInPeriod(cursor, firstKey, lastKey, date))
    if (IsRealDate(date.year, date.month, date.day)) dates.push_back(date);
  return dates;
}

std::vector<CalendarDate> OccurrencesOfRow(const EventTable& table, int row, int32_t firstKey, int32_t lastKey) {
  return OccurrencesOf(RecurrenceOf(table, row), firstKey, lastKey);
}
