#include "calendar/occurrence_months.h"

#include "calendar/feast_table.h"

namespace {

// A yearly rule moves only the day (a feast: to that year's date), and its years step from
// the event's own.
bool YearlyMayOccur(const RecurrenceEvent& event, int year, int month) {
  if (event.frequency >= kFirstFeastCode) {
    int feastMonth, feastDay;
    return FeastDate(event.frequency, year, feastMonth, feastDay) && feastMonth == month;
  }
  const int step = StepOf(event.frequency);
  return month == event.eventDate.month && (year - event.eventDate.year) % step == 0;
}

}  // namespace

bool MayOccurInMonth(const RecurrenceEvent& event, int year, int month) {
  // nothing lies before the event's own year (a yearly rule's first date may precede the
  // event date within it) nor after the close date
  if (year < event.eventDate.year || DateKeyOf(event.closeDate) < DateKeyOf(year, month, 1)) return false;
  switch (KindOf(event.frequency)) {
    case FrequencyKind::kOnce: return year == event.eventDate.year && month == event.eventDate.month;
    case FrequencyKind::kYearly: return YearlyMayOccur(event, year, month);
    default: return true;  // a daily, weekly or monthly rule falls in almost every month
  }
}
