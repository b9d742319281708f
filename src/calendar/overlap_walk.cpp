#include "calendar/overlap_walk.h"

#include <array>

#include "calendar/event_table.h"

namespace {

bool IsYearly(const RecurrenceCursor& cursor) { return cursor.kind == FrequencyKind::kYearly; }

// What the comparison needs of every row, read once for the whole walk.
struct Candidate {
  RecurrenceCursor first;  // on the row's first occurrence, to be jumped towards each one
  int32_t closeKey = 0;
  int startMinute = 0, endMinute = 0;
  bool inactive = false;
};

struct Walk {
  Walk(const EventTable& t, const OverlapQuery& q, RecurrenceCursor& first, RecurrenceCursor& second,
       OverlapVisitor& v)
      : table(t), query(q), primary(first), secondary(second), visitor(v) {}
  const EventTable& table;
  const OverlapQuery& query;
  RecurrenceCursor& primary;
  RecurrenceCursor& secondary;
  OverlapVisitor& visitor;
  std::array<Candidate, kMaxEvents + 1> rows{};
  int subjectStart = 0, subjectEnd = 0;
  OverlapResult result;
  bool done = false;

  // The time and close-date tests come first, so most rows are dismissed without a walk.
  bool Skipped(int row, int32_t occurrenceKey) const {
    const Candidate& c = rows[row];
    if (row == query.subject || c.inactive || c.closeKey < occurrenceKey) return true;
    return query.mode == OverlapMode::kDateTime &&
           (!HasTime(c.startMinute, c.endMinute) ||
            !TimesMeet(c.startMinute, c.endMinute, subjectStart, subjectEnd));
  }

  // The row's walk starts close to the occurrence, which the secondary cursor holds.
  void Compare(int row, int32_t occurrenceKey) {
    ++result.walked;
    primary = rows[row].first;
    JumpToPeriod(primary, secondary.date, occurrenceKey);
    while (!primary.done) {
      const int32_t key = primary.currentKey;
      if (key == occurrenceKey) {
        ++result.found;
        if (!visitor.Overlap(row, secondary.date)) Stop();
      }
      if (key >= occurrenceKey) return;
      if (IsYearly(primary)) primary.date.day = primary.eventDay;
      NextOccurrence(primary);
    }
  }

  void Stop() { done = result.stopped = true; }

  // A skipped row gives the user a chance to stop, and so does every occurrence, for a
  // table where no row is skipped.
  void CompareRows(int32_t occurrenceKey) {
    for (int row = 1; row <= table.count && !done; ++row) {
      if (!Skipped(row, occurrenceKey)) Compare(row, occurrenceKey);
      else if (visitor.Cancelled()) Stop();
    }
    if (!done && visitor.Cancelled()) Stop();
  }

  // The subject's next occurrence, stepped with the primary cursor from its saved position.
  void NextSubjectOccurrence() {
    primary = secondary;
    if (IsYearly(primary)) primary.date.day = primary.eventDay;
    NextOccurrence(primary);
    if (primary.done) {
      done = true;
      return;
    }
    if (primary.date.year != secondary.date.year) visitor.YearReached(primary.date.year);
    secondary = primary;
  }
};

}  // namespace

OverlapRefusal PrepareOverlapSubject(const EventTable& table, int subject, OverlapMode mode,
                                     RecurrenceCursor& primary, RecurrenceCursor& secondary) {
  if (!DatesAndTimesExist(table, subject)) return OverlapRefusal::kDoesNotExist;
  if (mode == OverlapMode::kDateTime &&
      !HasTime(MinuteOf(StartOf(table, subject)), MinuteOf(EndOf(table, subject))))
    return OverlapRefusal::kNoTime;
  const RecurrenceEvent event = RecurrenceOf(table, subject);
  secondary = CursorOf(event);
  primary = secondary;
  if (IsYearly(primary)) {
    primary.date.year = static_cast<int16_t>(primary.date.year - primary.step);
    NextOccurrence(primary);
    // The whole date, not only its day: a movable feast need not fall in the event's month.
    secondary.date = primary.date;
  }
  TestCursorRange(primary);
  // A fresh walk tells an event the engine cannot walk at all (a value out of its range).
  RecurrenceCursor probe;
  StartOccurrences(probe, event, event.eventDate, DateKeyOf(event.closeDate));
  if (primary.done || probe.done) return OverlapRefusal::kStartsAfter;
  secondary.currentKey = DateKeyOf(secondary.date);
  return OverlapRefusal::kNone;
}

OverlapResult WalkOverlaps(const EventTable& table, const OverlapQuery& query, RecurrenceCursor& primary,
                           RecurrenceCursor& secondary, OverlapVisitor& visitor) {
  Walk walk(table, query, primary, secondary, visitor);
  for (int row = 1; row <= table.count; ++row) {
    Candidate& c = walk.rows[row];
    FirstOccurrence(c.first, RecurrenceOf(table, row));
    c.closeKey = DateKeyOf(CloseDateOf(table, row));
    c.startMinute = MinuteOf(StartOf(table, row));
    c.endMinute = MinuteOf(EndOf(table, row));
    c.inactive = table.kind[row] == kInactiveStandard;
  }
  walk.subjectStart = MinuteOf(StartOf(table, query.subject));
  walk.subjectEnd = MinuteOf(EndOf(table, query.subject));
  visitor.YearReached(secondary.date.year);
  while (!walk.done) {
    const int32_t occurrenceKey = DateKeyOf(secondary.date);
    if (occurrenceKey > query.spanToKey) walk.done = true;
    if (occurrenceKey >= query.spanFromKey && occurrenceKey <= query.spanToKey) walk.CompareRows(occurrenceKey);
    if (!walk.done) walk.NextSubjectOccurrence();
  }
  return walk.result;
}
