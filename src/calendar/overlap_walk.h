#pragma once
// The overlap walk: every occurrence of one event (the subject) inside a span of dates,
// held in the secondary cursor, against every other row of the table it is given, each walked
// with the primary cursor from close to that occurrence. It draws nothing and reads no key:
// the span screen and report, and the conflicts tool, both run it and show what it visits.

#include <cstdint>

#include "calendar/calendar_tables.h"
#include "calendar/event_record.h"
#include "calendar/event_table.h"
#include "calendar/recurrence.h"

enum class OverlapMode : uint8_t { kDate, kDateTime };

// Why a check does not start.
enum class OverlapRefusal : uint8_t {
  kNone,
  kDoesNotExist,  // its date, close date or a time is one no calendar or clock has (31 April)
  kNoTime,        // a date-and-time check of an event without a time
  kStartsAfter,   // the rule's first date lies after the close date, or after 2099
};

struct OverlapQuery {
  int subject = 1;  // events table row
  OverlapMode mode = OverlapMode::kDate;
  int32_t spanFromKey = 0, spanToKey = 0;
};

// What the walk reports as it goes; the screen draws and polls, the tool prints.
class OverlapVisitor {
 public:
  virtual ~OverlapVisitor() = default;
  virtual void YearReached(int year) = 0;  // the subject's occurrences entered this year
  // Another row falls on the subject's occurrence `date`; false ends the walk.
  [[nodiscard]] virtual bool Overlap(int row, const CalendarDate& date) = 0;
  // Asked after every row skipped for an occurrence, and after each occurrence; true ends it.
  [[nodiscard]] virtual bool Cancelled() = 0;
};

struct OverlapResult {
  int32_t found = 0;     // overlaps visited
  int32_t walked = 0;    // rows walked with the primary cursor, over all occurrences
  bool stopped = false;  // the visitor ended the walk
};

constexpr int MinuteOf(ClockTime time) { return time.hour * 60 + time.minute; }
// 00:00 and 00:01 both stand for no time.
constexpr bool HasTime(int startMinute, int endMinute) { return startMinute >= 2 || endMinute >= 2; }
// End points included: an event that ends at 10:00 meets one that starts at 10:00.
constexpr bool TimesMeet(int start, int end, int subjectStart, int subjectEnd) {
  return end >= subjectStart && start <= subjectEnd;
}

// Checks the subject row of the table and, when it may be checked, leaves its first
// occurrence in `secondary` (the rule's date in the event's own year for a yearly rule).
[[nodiscard]] OverlapRefusal PrepareOverlapSubject(const EventTable& table, int subject, OverlapMode mode,
                                                   RecurrenceCursor& primary, RecurrenceCursor& secondary);

// Walks the subject's occurrences from `secondary` (as PrepareOverlapSubject left it) and
// visits every other row that occurs on one of them inside the span, in date order and then
// row order. Inactive standard events never count; rows closed before an occurrence are not
// walked for it.
OverlapResult WalkOverlaps(const EventTable& table, const OverlapQuery& query, RecurrenceCursor& primary,
                           RecurrenceCursor& secondary, OverlapVisitor& visitor);
