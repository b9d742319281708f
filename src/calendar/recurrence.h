#pragma once
// The occurrence walk of the 38 frequency rules (their table: frequencies.h), and their names
// filled from a date. A walk runs a cursor from an event's first occurrence, jumped close to a
// period's start, to the end of its period, its close date or the end of 2099. Every step
// takes the cursor it moves, which its caller holds.

#include <array>
#include <cstdint>
#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/frequencies.h"

// The fields of one event that its occurrences depend on.
struct RecurrenceEvent {
  CalendarDate eventDate, closeDate;
  uint8_t frequency = kOnce, weekOfMonth = 1, weekday = 1, plusDays = 0;
  bool inRange = true;  // cleared by the owner for an event with a value outside its range
};

struct RecurrenceCursor {
  CalendarDate date;   // the current candidate
  CalendarDate close;  // the event's close date
  uint8_t frequency = kOnce, weekOfMonth = 1, weekday = 1, plusDays = 0;
  FrequencyKind kind = FrequencyKind::kOnce;  // and step: the frequency's, kept at hand
  uint8_t step = 0;
  uint8_t eventDay = 1;  // the event's own day, where each year's rule starts again
  bool lastDayOfFebruary = false;
  bool done = true;
  int32_t currentKey = 0, closeKey = 0;
  int32_t firstOccurrenceKey = 0;  // nothing before it is an occurrence, whatever the period
  bool operator==(const RecurrenceCursor&) const = default;
};

using FrequencyNames = std::array<std::string, kFrequencyCount + 1>;  // 1-38
FrequencyNames UnfilledFrequencyNames();  // the stored names, padded to 30
// The names with their placeholders filled from a date and its plus days.
FrequencyNames FilledFrequencyNames(const CalendarDate& date, int plusDays);
// One of them, padded to 30 ("?" for a code that is no frequency).
std::string FilledFrequencyName(int frequency, const CalendarDate& date, int plusDays);
// One of a set of names, "?" padded to 30 for a code that is no frequency.
const std::string& FrequencyNameIn(const FrequencyNames& names, int frequency);

// A cursor on the event date with the event's rule, without the range test and the
// first-occurrence step of StartOccurrences: a saved position to step or copy.
RecurrenceCursor CursorOf(const RecurrenceEvent& event);

// Loads the cursor from the event and positions it on the first candidate at or before
// periodStart, keeping the event's first occurrence in it. An event with a date that is not
// a real one of 1800-2099, or any other value outside its range, has no occurrences.
void StartOccurrences(RecurrenceCursor& cursor, const RecurrenceEvent& event, CalendarDate periodStart,
                      int32_t periodEndKey);
// StartOccurrences in its two steps, for a walk that starts one event at many periods: the
// cursor loaded on the event's first occurrence (done when the event never occurs), then a
// copy of it jumped towards each period.
void FirstOccurrence(RecurrenceCursor& cursor, const RecurrenceEvent& event);
void JumpToPeriod(RecurrenceCursor& cursor, CalendarDate periodStart, int32_t periodEndKey);
void NextOccurrence(RecurrenceCursor& cursor);
void TestCursorRange(RecurrenceCursor& cursor);
// The walk protocol in one step: moves the cursor on and answers the next occurrence that
// lies inside the period, or false when the walk is done.
[[nodiscard]] bool NextInPeriod(RecurrenceCursor& cursor, int32_t periodStartKey, int32_t periodEndKey,
                                CalendarDate& occurrence);
