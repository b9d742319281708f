#pragma once
// The frequency rules as RFC 5545 recurrence rules, both ways. Export: the RRULE that gives
// exactly an event's occurrences from its first one, where one of them says it. Import: the
// frequency, plus days and event date whose occurrences are exactly an RRULE's, found by
// asking the export of each candidate, so the two directions never disagree.

#include <optional>
#include <string>
#include <vector>

#include "calendar/recurrence.h"

enum class RuleFrequency { kDaily, kWeekly, kMonthly, kYearly, kOther };

struct RuleWeekday {
  int ordinal = 0;  // 0 every such weekday of the period, 1..4 the n-th, -1 the last
  int weekday = 1;  // 1 Sunday .. 7 Saturday
  bool operator==(const RuleWeekday&) const = default;
};

// The parts of an RRULE this mapping reads and writes; anything else in a rule read from a
// file (BYSETPOS, BYYEARDAY, BYWEEKNO, times of day) sets otherParts, which no rule maps to.
struct RecurrenceRule {
  RuleFrequency frequency = RuleFrequency::kOther;
  int interval = 1;
  std::vector<RuleWeekday> byDay;
  std::vector<int> byMonthDay;  // 1..31, or -1 the last day and so on
  std::vector<int> byMonth;
  bool otherParts = false;
  bool operator==(const RecurrenceRule&) const = default;
};

// The RRULE of an event whose occurrences begin at the event's first occurrence, or nothing
// for "Once", the observed-day rules, the feasts and the events whose date the rule does not
// keep (an "Every Month, Last Day" dated on another day, "Every Month" on the 29th to 31st).
std::optional<RecurrenceRule> RuleOfEvent(const RecurrenceEvent& event);
// "FREQ=YEARLY;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8", without UNTIL or COUNT.
std::string RuleText(const RecurrenceRule& rule);

struct MappedRule {
  uint8_t frequency = kOnce, plusDays = 0;
  CalendarDate eventDate;  // before the first occurrence by the plus days
};
// The frequency whose occurrences from start on are exactly the rule's, or nothing.
std::optional<MappedRule> MapRule(RecurrenceRule rule, const CalendarDate& start);

// The recurrence fields of an event with this date and rule, derived as the loader derives them.
RecurrenceEvent DerivedEvent(const CalendarDate& date, const CalendarDate& close, int frequency, int plusDays);

// The weekday of a real date.
int WeekdayOf(const CalendarDate& date);
