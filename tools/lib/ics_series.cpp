#include "lib/ics_series.h"

#include "calendar/recurrence.h"
#include "lib/ics_rules.h"

namespace {

constexpr CalendarDate kLastDay{kLastYear, 12, 31};
constexpr int32_t kLastKey = DateKeyOf(kLastDay);

CalendarDate DaysLater(const CalendarDate& date, int days) {
  CalendarDate later = kLastDay;
  if (!DateOfDayNumber(DayNumberOf(date.year, date.month, date.day) + days, later)) return days < 0 ? CalendarDate{kFirstYear, 1, 1} : kLastDay;
  return later;
}

// A walk of the rule's real days from the first one at or after a day, up to a last key.
class RuleWalk {
 public:
  // A rule's first day is never before its event date, a yearly rule's never before the
  // event's year: the walk starts there at the earliest, as a daily rule steps day by day
  // from a start before its first day.
  RuleWalk(const RowRule& rule, const CalendarDate& from, int32_t lastKey = kLastKey)
      : fromKey_(DateKeyOf(from)), lastKey_(lastKey) {
    const CalendarDate earliest =
        rule.frequency >= kEveryYear ? CalendarDate{rule.eventDate.year, 1, 1} : rule.eventDate;
    const CalendarDate start = DateKeyOf(from) < DateKeyOf(earliest) ? earliest : from;
    StartOccurrences(cursor_, DerivedEvent(rule.eventDate, kLastDay, rule.frequency, rule.plusDays), start, lastKey);
  }
  bool Next(CalendarDate& date) {
    while (NextInPeriod(cursor_, fromKey_, lastKey_, date))
      if (IsRealDate(date.year, date.month, date.day)) return true;
    return false;
  }

 private:
  RecurrenceCursor cursor_;
  int32_t fromKey_, lastKey_;
};


// The days from the first that the rule gives one after another, the first being its own
// first day there: 0 when the rule does not begin on it.
size_t RunLength(const std::vector<SeriesDay>& days, size_t first, const RowRule& rule) {
  RuleWalk walk(rule, days[first].date);
  CalendarDate date;
  size_t end = first;
  while (end < days.size() && days[end].kind == days[first].kind && walk.Next(date) && date == days[end].date) ++end;
  return end - first;
}

}  // namespace

Covering CoverDays(const std::vector<SeriesDay>& days, const RuleCandidates& candidates, size_t room,
                   const CalendarDate& lastClose) {
  Covering covering;
  for (size_t first = 0; first < days.size() && covering.runs.size() < room;) {
    RowRule best{1, 0, days[first].date};
    size_t length = 1;
    for (const RowRule& rule : candidates(days[first].date))
      if (const size_t run = RunLength(days, first, rule); run > length || (run == length && rule.fromFile)) {
        best = rule;
        length = run;
      }
    if (length == 1 && !best.fromFile) best = {1, 0, days[first].date};
    const CalendarDate& last = days[first + length - 1].date;
    const bool closesLate = first + length == days.size() && (best.frequency != 1 || best.fromFile) &&
                            NoOccurrenceBetween(best, last, lastClose);
    covering.runs.push_back({best, closesLate ? lastClose : last, days[first].kind, static_cast<int>(length)});
    first += length;
    covering.covered = first;
  }
  return covering;
}

bool LastOccurrence(const RowRule& rule, const CalendarDate& limit, CalendarDate& last) {
  // The last day a walk from any earlier day finds is the last one: a month holds a day of
  // every rule by days or weeks (six years of a daily rule walked were a twentieth of the
  // import of the bench's calendar), six years one of every rule of one step.
  for (const CalendarDate& from : {DaysLater(limit, -31), DaysLater(limit, -6 * 366), rule.eventDate}) {
    RuleWalk walk(rule, from, DateKeyOf(limit));
    bool found = false;
    for (CalendarDate date; walk.Next(date);) last = date, found = true;
    if (found) return true;
  }
  return false;
}

bool CountedOccurrence(const RowRule& rule, long count, CalendarDate& last) {
  RuleWalk walk(rule, rule.eventDate);
  for (long n = 0; n < count; ++n)
    if (!walk.Next(last)) return false;
  return count > 0;
}

std::vector<CalendarDate> RuleDays(const RowRule& rule, const CalendarDate& from, const CalendarDate& upTo, size_t most) {
  std::vector<CalendarDate> days;
  RuleWalk walk(rule, from, DateKeyOf(upTo));
  for (CalendarDate date; days.size() < most && walk.Next(date);) days.push_back(date);
  return days;
}

bool NoOccurrenceBetween(const RowRule& rule, const CalendarDate& after, const CalendarDate& upTo) {
  if (DateKeyOf(upTo) <= DateKeyOf(after)) return DateKeyOf(upTo) == DateKeyOf(after);
  RuleWalk walk(rule, DaysLater(after, 1), DateKeyOf(upTo));
  CalendarDate date;
  return !walk.Next(date);
}

bool OccurrenceFrom(const RowRule& rule, const CalendarDate& from, CalendarDate& date) {
  RuleWalk walk(rule, from);
  return walk.Next(date);
}
