#include "events/event_checks.h"

#include "calendar/calendar_tables.h"
#include "calendar/categories.h"
#include "calendar/date_texts.h"
#include "calendar/recurrence.h"

namespace {

bool IsYearlyDate(int frequency) { return frequency >= kEveryYear && frequency <= kEvery4Years; }

class Checks {
 public:
  explicit Checks(int focus) { result_.focus = focus; }
  void Error(int field, std::string text) {
    result_.messages.push_back({true, std::move(text)});
    result_.error = true;
    result_.focus = field;
  }
  void Warning(std::string text) { result_.messages.push_back({false, std::move(text)}); }
  int Focus() const { return result_.focus; }
  EventCheckResult Result() && { return std::move(result_); }

 private:
  EventCheckResult result_;
};

}  // namespace

EventCheckResult CheckEvent(EventRecord& event, bool addMode, bool unchangedFromModel, int focus) {
  Checks checks(focus);
  const DateInfo date = DescribeDate(event.eventDate);
  const std::string weekday(WeekdayAbbrev(date.weekday));
  const int day = event.eventDate.day;
  const bool blankDescription = event.description.find_first_not_of(' ') == std::string::npos;
  int frequency = event.frequency;

  if (DateKeyOf(event.eventDate) > DateKeyOf(event.closeDate))
    checks.Warning("Event Date is after Close Date.  The event will not be used.");
  if (KindOf(frequency) == FrequencyKind::kOnce && event.eventDate != event.closeDate)
    checks.Error(kFrequencyField, "\"Frequency = Once\" selected but Event Date is not = Close Date.");
  if (KindOf(frequency) == FrequencyKind::kYearly && event.closeDate.year == event.eventDate.year)
    checks.Warning("Annual Frequency, but Close Yr = Event Yr. ");
  if (event.start.hour * 100 + event.start.minute > event.end.hour * 100 + event.end.minute)
    checks.Error(kStartTimeField, "Start Time is after End Time.   ");
  if (blankDescription) checks.Error(kDescriptionField, "Description cannot be blank.    ");
  if (frequency >= kMonthLastDay && frequency <= kMonthFourthLastDay && day != date.monthLength - StepOf(frequency))
    checks.Error(kFrequencyField, "Frequency option conflicts with Event Day. ");
  if (frequency == kEveryMonth && day > 28)
    checks.Error(kFrequencyField, "Not every month has the selected day.      ");
  if ((frequency == kMonthNthWeekday || frequency == kYearNthWeekday) && date.weekOfMonth == 5) {
    frequency = event.frequency = frequency == kMonthNthWeekday ? kMonthLastWeekday : kYearLastWeekday;
    checks.Warning("Frequency changed from \"5th " + weekday + "\" to \"Last " + weekday + "\" in the month.");
  }
  if (IsLastWeekdayRule(frequency) && date.weekOfMonth != 5 && date.weekOfMonth != date.weekdayCount)
    checks.Error(kFrequencyField, "Event day is not the last " + weekday + " in the month.");
  if (event.eventDate.month == 2 && IsYearlyDate(frequency) && day == 28)
    checks.Warning("Feb 28 will be used even in leap years.    ");
  if (event.eventDate.month == 2 && IsYearlyDate(frequency) && day == 29)
    checks.Warning("Feb 28 will be used in non-leap years.     ");
  if (day < 8 && frequency == kYearPreviousMonday)
    checks.Error(kFrequencyField, "There will not always be a previous Monday.");
  // a 5th-week rule turned into the last weekday's above keeps its plus days, which would
  // carry it past the month's end
  if ((frequency == kYearNthWeekday || frequency == kYearLastWeekday) && date.weekOfMonth > 3 && event.plusDays != 0)
    checks.Error(kFrequencyField, "Day Increment only valid if week # is < 4. ");
  if (addMode && unchangedFromModel && !blankDescription)
    checks.Error(checks.Focus(), "The event to be added = the model used.    ");
  if (event.category == kPesterCategory) {
    checks.Warning("\"PESTER\" option selected.  The event date will always be \"today\".");
    if (frequency != kOnce) checks.Warning("\"PESTER\" option selected - Frequency changed to \"Once\".");
  }
  return std::move(checks).Result();
}

std::string CheckLine(const EventCheckMessage& message) {
  return (message.error ? "    Error   : " : "    Warning : ") + message.text;
}
