#include "lib/ics_rules.h"

namespace {

constexpr const char* kDayNames[] = {"", "SU", "MO", "TU", "WE", "TH", "FR", "SA"};

RecurrenceRule Rule(RuleFrequency frequency, int interval = 1) {
  RecurrenceRule rule;
  rule.frequency = frequency;
  rule.interval = interval;
  return rule;
}

int WeekdayPlus(int weekday, int days) { return (weekday - 1 + days) % 7 + 1; }

// The n-th (5 = last) weekday of a month, moved on by plus days: seven consecutive days of
// the month, or the last seven, that hold one weekday each. Days the month lacks match none
// there, as the builds drop the day the walk gives past the month's end.
RecurrenceRule NthWeekdayRule(int month, int weekOfMonth, int weekday, int plusDays) {
  RecurrenceRule rule = Rule(RuleFrequency::kYearly);
  rule.byMonth = {month};
  if (plusDays == 0) {
    rule.byDay = {{weekOfMonth == 5 ? -1 : weekOfMonth, weekday}};
    return rule;
  }
  rule.byDay = {{0, WeekdayPlus(weekday, plusDays)}};
  if (weekOfMonth == 5) {
    for (int day = -7 + plusDays; day <= -1; ++day) rule.byMonthDay.push_back(day);
  } else {
    const int first = 1 + 7 * (weekOfMonth - 1) + plusDays;
    for (int day = first; day <= first + 6 && day <= 31; ++day) rule.byMonthDay.push_back(day);
  }
  return rule;
}

}  // namespace

int WeekdayOf(const CalendarDate& date) { return DescribeDate(date).weekday; }

RecurrenceEvent DerivedEvent(const CalendarDate& date, const CalendarDate& close, int frequency, int plusDays) {
  const DateInfo info = DescribeDate(date);
  RecurrenceEvent event{date, close, static_cast<uint8_t>(frequency), info.weekOfMonth, info.weekday,
                        static_cast<uint8_t>(plusDays)};
  event.weekOfMonth = WeekOfMonthOf(frequency, info.weekOfMonth);
  return event;
}

std::optional<RecurrenceRule> RuleOfEvent(const RecurrenceEvent& event) {
  const CalendarDate& date = event.eventDate;
  if (!event.inRange || !IsRealDate(date.year, date.month, date.day)) return std::nullopt;
  const DateInfo info = DescribeDate(date);
  const int f = event.frequency;
  switch (f) {
    case kEveryDay: return Rule(RuleFrequency::kDaily);
    case kEveryWeek: case kEvery2Weeks: case kEvery4Weeks: return Rule(RuleFrequency::kWeekly, StepOf(f) / 7);
    case kEveryMonth:
      if (date.day > 28) return std::nullopt;
      return Rule(RuleFrequency::kMonthly);
    case kMonthLastDay: case kMonthSecondLastDay: case kMonthThirdLastDay: case kMonthFourthLastDay: {
      if (date.day != info.monthLength - StepOf(f)) return std::nullopt;
      RecurrenceRule rule = Rule(RuleFrequency::kMonthly);
      rule.byMonthDay = {-(StepOf(f) + 1)};
      return rule;
    }
    case kMonthNthWeekday: case kMonthLastWeekday: {
      const bool last = IsLastWeekdayRule(f) || event.weekOfMonth == 5;
      if (last && info.weekOfMonth != info.weekdayCount) return std::nullopt;  // not the last one
      RecurrenceRule rule = Rule(RuleFrequency::kMonthly);
      rule.byDay = {{last ? -1 : event.weekOfMonth, event.weekday}};
      return rule;
    }
    case kEveryYear: case kEvery2Years: case kEvery3Years: case kEvery4Years: {
      RecurrenceRule rule = Rule(RuleFrequency::kYearly, StepOf(f));
      if (date.month == 2 && date.day == 29) {  // the last day of February in every year
        rule.byMonth = {2};
        rule.byMonthDay = {-1};
      }
      return rule;
    }
    case kYearNthWeekday: case kYearLastWeekday:
      if (event.plusDays > 6) return std::nullopt;
      return NthWeekdayRule(date.month, WeekOfMonthOf(f, event.weekOfMonth), event.weekday, event.plusDays);
    default: return std::nullopt;  // once, the observed days and the feasts: their dates are listed
  }
}

std::string RuleText(const RecurrenceRule& rule) {
  static const char* const kFrequencies[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY", "?"};
  std::string text = std::string("FREQ=") + kFrequencies[static_cast<int>(rule.frequency)];
  if (rule.interval != 1) text += ";INTERVAL=" + std::to_string(rule.interval);
  const auto list = [&text](const char* name, const std::vector<int>& values) {
    if (values.empty()) return;
    text += std::string(";") + name + "=";
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  };
  list("BYMONTH", rule.byMonth);
  if (!rule.byDay.empty()) {
    text += ";BYDAY=";
    for (size_t i = 0; i < rule.byDay.size(); ++i)
      text += (i ? "," : "") + (rule.byDay[i].ordinal ? std::to_string(rule.byDay[i].ordinal) : "") +
              kDayNames[rule.byDay[i].weekday];
  }
  list("BYMONTHDAY", rule.byMonthDay);
  return text;
}

namespace {

// The same rule in the form the export writes: the parts that only repeat the start's own
// weekday, day or month left out, and weeks of days counted as weeks.
void Normalise(RecurrenceRule& rule, const CalendarDate& start) {
  const std::vector<RuleWeekday> ownWeekday = {{0, WeekdayOf(start)}};
  const std::vector<int> ownDay = {start.day}, ownMonth = {start.month};
  if (rule.frequency == RuleFrequency::kDaily && rule.byDay.empty() && rule.byMonthDay.empty() &&
      rule.byMonth.empty() && rule.interval % 7 == 0) {
    rule = Rule(RuleFrequency::kWeekly, rule.interval / 7);
  }
  if (rule.frequency == RuleFrequency::kWeekly && rule.byDay == ownWeekday) rule.byDay.clear();
  if (rule.frequency == RuleFrequency::kMonthly && rule.byDay.empty() && rule.byMonthDay == ownDay)
    rule.byMonthDay.clear();
  if (rule.frequency == RuleFrequency::kYearly && rule.byDay.empty()) {
    if (rule.byMonth == ownMonth && (rule.byMonthDay.empty() || rule.byMonthDay == ownDay)) {
      rule.byMonth.clear();
      rule.byMonthDay.clear();
    }
  }
}

}  // namespace

std::optional<MappedRule> MapRule(RecurrenceRule rule, const CalendarDate& start) {
  if (rule.otherParts || !IsRealDate(start.year, start.month, start.day)) return std::nullopt;
  Normalise(rule, start);
  for (int frequency = kEveryDay; frequency <= kYearLastWeekday; ++frequency) {
    const int mostPlus = frequency >= kYearNthWeekday ? 6 : 0;
    for (int plus = 0; plus <= mostPlus; ++plus) {
      CalendarDate date = start;
      if (plus > 0 && (start.day <= plus || !DateOfDayNumber(DayNumberOf(start.year, start.month, start.day) - plus, date)))
        continue;
      const int week = DescribeDate(date).weekOfMonth;
      const bool nthWeekday = frequency == kMonthNthWeekday || frequency == kYearNthWeekday;
      if (nthWeekday && week == 5) continue;                               // the checks make it the last one
      if (frequency == kYearNthWeekday && plus > 0 && week > 3) continue;  // refused by the checks
      const RecurrenceEvent event = DerivedEvent(date, {kLastYear, 12, 31}, frequency, plus);
      const std::optional<RecurrenceRule> candidate = RuleOfEvent(event);
      if (candidate && *candidate == rule) return MappedRule{static_cast<uint8_t>(frequency), static_cast<uint8_t>(plus), date};
    }
  }
  return std::nullopt;
}
