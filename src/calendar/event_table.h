#pragma once
// The EventTable and the lines of an events file (.EVT): one event per 75-character line,
// the user's events first and then the standard events. The table keeps one column per
// field. Nothing here draws, reads a key or the clock, or keeps a table of its own: each
// function reads or changes the table it is handed, so the screens and the tools stand on it.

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

// Fills the table from the file's lines, with every check of the loader; a pestering event
// takes `today`. The lines of a file cut at the bound of its kind never make a usable table:
// too many events, or else an incompatible format at the line where the bound fell.
[[nodiscard]] EventsParseResult ParseEventLines(EventTable& table, const std::vector<std::string>& lines,
                                                const Today& today, bool cut = false);
std::string EventLine(const EventTable& table, int row);  // the row as the file holds it, without the line end

// A line of an events file never holds NUL, CR, LF or Ctrl+Z: a line end would split the line,
// Ctrl+Z ends the file there and NUL ends a text for many programs. The other PC glyphs of the
// control range are the file's own characters.
constexpr bool LineCanHold(char byte) { return byte != '\0' && byte != '\r' && byte != '\n' && byte != '\x1A'; }
// A description byte as a line can hold it: the four above stand in as the nearest glyph,
// NUL as the blank it shows, the note 0x0D as the double note 0x0E, the inverse circle 0x0A
// as the inverse bullet 0x08 and the arrow 0x1A as the pointer 0x10; any other byte stays.
constexpr char WritableDescriptionByte(char byte) {
  switch (byte) {
    case '\0': return ' ';
    case '\r': return '\x0E';
    case '\n': return '\x08';
    case '\x1A': return '\x10';
    default: return byte;
  }
}
// The table's lines as the file holds them, rows 1 to count, for every writer of an events
// file. A row whose line holds a byte a line cannot hold refuses the whole table: no line is
// given and refusedRow names the row, so that the caller writes all of it or nothing.
struct EventFileText {
  std::vector<std::string> lines;
  int refusedRow = 0;
};
[[nodiscard]] EventFileText EventFileLines(const EventTable& table);
void CopyRow(EventTable& table, int from, int to);
void RefreshPester(EventTable& table, int row, const Today& today);  // a pestering event falls today
void DeriveColumns(EventTable& table, int row, const Today& today);

// The row's fields as the engine reads them, from the table it is handed.
inline CalendarDate EventDateOf(const EventTable& t, int row) {
  return {t.eventYear[row], t.eventMonth[row], t.eventDay[row]};
}
inline CalendarDate CloseDateOf(const EventTable& t, int row) {
  return {t.closeYear[row], t.closeMonth[row], t.closeDay[row]};
}
inline ClockTime StartOf(const EventTable& t, int row) { return {t.startHour[row], t.startMinute[row]}; }
inline ClockTime EndOf(const EventTable& t, int row) { return {t.endHour[row], t.endMinute[row]}; }
inline std::string_view DescriptionOf(const EventTable& t, int row) {
  return std::string_view(t.description[row], kDescriptionWidth);
}
// The row's recurrence fields; an event with any value outside its field's range (a date
// that is not real, a frequency, category, plus days or time outside its table) never occurs.
inline RecurrenceEvent RecurrenceOf(const EventTable& t, int row) {
  RecurrenceEvent event{EventDateOf(t, row), CloseDateOf(t, row), t.frequency[row],
                        t.weekOfMonth[row], t.weekday[row], t.plusDays[row]};
  event.inRange = IsCategory(t.category[row]) && TimeExists(StartOf(t, row)) && TimeExists(EndOf(t, row));
  return event;
}
inline bool DatesAndTimesExist(const EventTable& t, int row) {
  return DatesAndTimesExist(EventDateOf(t, row), CloseDateOf(t, row), StartOf(t, row), EndOf(t, row));
}
inline void StartOccurrences(RecurrenceCursor& cursor, const EventTable& t, int row, CalendarDate periodStart,
                             int32_t periodEndKey) {
  StartOccurrences(cursor, RecurrenceOf(t, row), periodStart, periodEndKey);
}
inline TimeTexts EventTimeText(const EventTable& t, int row) { return EventTimeText(StartOf(t, row), EndOf(t, row)); }
inline std::string DateRangeText(const EventTable& t, int row) {
  return DateRangeText(EventDateOf(t, row), t.weekday[row], CloseDateOf(t, row));
}

