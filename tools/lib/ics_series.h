#pragma once
// The days of a calendar's series covered with as few rows as the frequency rules give: each
// run of days that one rule gives exactly, from the run's first day to its last, becomes a
// row with that rule and its close date; a day that no rule joins to the next is a "Once".
// The engine's own walk decides, a step for each day, so what a row gives is what was asked.

#include <functional>
#include <vector>

#include "calendar/calendar_tables.h"

// One day of a series; days of one kind share a row's times, text and category.
struct SeriesDay {
  CalendarDate date;
  int kind = 0;
};

// A frequency with its plus days and event date, as a row holds them.
struct RowRule {
  int frequency = 1, plusDays = 0;
  CalendarDate eventDate;
  bool fromFile = false;  // the rule the file names for itself: kept even for a single day
};

struct CoveredRun {
  RowRule rule;
  CalendarDate close;
  int kind = 0;
  int days = 0;  // the days of the series it covers
};

struct Covering {
  std::vector<CoveredRun> runs;
  size_t covered = 0;  // the days covered, from the first; fewer than all when the room ran out
};

// The rules worth trying for a run that begins on a day.
using RuleCandidates = std::function<std::vector<RowRule>(const CalendarDate& first)>;

// Covers the days (in order, each date once) with at most room runs. The last run closes on
// lastClose where its rule gives no further day up to it (the end of 2099 for a series
// without end, the close date the file noted), else on its own last day.
Covering CoverDays(const std::vector<SeriesDay>& days, const RuleCandidates& candidates, size_t room,
                   const CalendarDate& lastClose);

// The last day up to the limit that the rule gives from its event date, if any; for a rule
// of one step this is found near the limit, not by a walk from its start.
bool LastOccurrence(const RowRule& rule, const CalendarDate& limit, CalendarDate& last);
// The day the count-th occurrence of the rule falls on, if it falls in 1800-2099.
bool CountedOccurrence(const RowRule& rule, long count, CalendarDate& last);
// The rule's days from a day on up to another, at most so many.
std::vector<CalendarDate> RuleDays(const RowRule& rule, const CalendarDate& from, const CalendarDate& upTo, size_t most);
// The rule's first day on or after a day, if one comes by 2099.
bool OccurrenceFrom(const RowRule& rule, const CalendarDate& from, CalendarDate& date);
// Whether the rule gives no day after one day up to a later one.
bool NoOccurrenceBetween(const RowRule& rule, const CalendarDate& after, const CalendarDate& upTo);
