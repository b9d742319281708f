#pragma once
// The EventTable and the lines of an events file (.EVT): one event per 75-character line,
// the user's events first and then the standard events. The table keeps one column per
// field. Nothing here draws or reads a key, so the views, the overlap check and the tools
// stand on it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/categories.h"
#include "calendar/date_texts.h"
#include "calendar/event_record.h"
#include "calendar/recurrence.h"

constexpr int kMaxEvents = 500;
constexpr int kEventLineLength = 75;  // one event's line, without its line end
constexpr int kEventLineBytes = kEventLineLength + 2;  // one event on disk, with its CR LF

// Columns indexed by row 1..count; index 0 is unused. Values are kept as the file gave them.
struct EventTable {
  int16_t count = 0;
  int16_t firstUser = 0;
  int16_t userCount = 0;
  int16_t firstStandard = 0;
  uint8_t kind[kMaxEvents + 1] = {};
  int16_t eventYear[kMaxEvents + 1] = {};
  uint8_t eventMonth[kMaxEvents + 1] = {}, eventDay[kMaxEvents + 1] = {};
  int16_t closeYear[kMaxEvents + 1] = {};
  uint8_t closeMonth[kMaxEvents + 1] = {}, closeDay[kMaxEvents + 1] = {};
  uint8_t startHour[kMaxEvents + 1] = {}, startMinute[kMaxEvents + 1] = {};
  uint8_t endHour[kMaxEvents + 1] = {}, endMinute[kMaxEvents + 1] = {};
  char description[kMaxEvents + 1][kDescriptionWidth] = {};
  uint8_t frequency[kMaxEvents + 1] = {}, category[kMaxEvents + 1] = {};
  uint8_t plusDays[kMaxEvents + 1] = {};
  uint8_t weekday[kMaxEvents + 1] = {}, weekOfMonth[kMaxEvents + 1] = {};  // derived
};
extern EventTable eventTable;

enum class EventsFileCheck {
  kUsable,
  kTooManyEvents,
  kIncompatibleFormat,
  kNoUserEvents,
  kNoStandardEvents,
  kMixedBlocks,
};
struct EventsParseResult {
  EventsFileCheck check = EventsFileCheck::kUsable;
  int line = 0;  // the line that made the file unusable, 0 for the block checks
};
std::string_view CheckMessage(EventsFileCheck check);  // "   No User Events found."

// Fills the table from the file's lines, with every check of the loader. The lines of a
// file cut at the bound of its kind never make a usable table: too many events, or else an
// incompatible format at the line where the bound fell.
[[nodiscard]] EventsParseResult ParseEventLines(const std::vector<std::string>& lines,
                                                bool cut = false);
std::string EventLine(int row);  // the row as the file holds it, without the line end
void CopyRow(int from, int to);
void RefreshPester(int row);
void DeriveColumns(int row);

inline CalendarDate EventDateOf(int row) {
  return {eventTable.eventYear[row], eventTable.eventMonth[row], eventTable.eventDay[row]};
}
inline CalendarDate CloseDateOf(int row) {
  return {eventTable.closeYear[row], eventTable.closeMonth[row], eventTable.closeDay[row]};
}
inline ClockTime StartOf(int row) { return {eventTable.startHour[row], eventTable.startMinute[row]}; }
inline ClockTime EndOf(int row) { return {eventTable.endHour[row], eventTable.endMinute[row]}; }
inline std::string_view DescriptionOf(int row) {
  return std::string_view(eventTable.description[row], kDescriptionWidth);
}
// The row's recurrence fields; an event with any value outside its field's range (a date
// that is not real, a frequency, category, plus days or time outside its table) never occurs.
inline RecurrenceEvent RecurrenceOf(int row) {
  const EventTable& t = eventTable;
  RecurrenceEvent event{EventDateOf(row), CloseDateOf(row), t.frequency[row],
                        t.weekOfMonth[row], t.weekday[row], t.plusDays[row]};
  event.inRange = IsCategory(t.category[row]) && TimeExists(StartOf(row)) && TimeExists(EndOf(row));
  return event;
}
inline bool DatesAndTimesExist(int row) {
  return DatesAndTimesExist(EventDateOf(row), CloseDateOf(row), StartOf(row), EndOf(row));
}
inline void StartOccurrences(RecurrenceCursor& cursor, int row, CalendarDate periodStart, int32_t periodEndKey) {
  StartOccurrences(cursor, RecurrenceOf(row), periodStart, periodEndKey);
}
inline void LoadSecondCursor(int row) { LoadSecondCursor(RecurrenceOf(row)); }
TimeTexts EventTimeText(int row);
std::string DateRangeText(int row);
