#include "calendar/calendar_build.h"

#include <utility>

#include "calendar/event_table.h"
#include "calendar/occurrence_months.h"
#include "calendar/recurrence.h"

namespace {

constexpr int32_t kUntimedKey = 100000000;

// Timed events by start and then end; events without a time after them in table order.
int32_t SortKey(const EventTable& t, int row) {
  if (TimeKindOf(StartOf(t, row), EndOf(t, row)) == TimeKind::kNoTime) return kUntimedKey + row;
  return t.startHour[row] * 1000000 + t.startMinute[row] * 10000 + t.endHour[row] * 100 +
         t.endMinute[row];
}

void FileOccurrence(MonthCalendar& m, int day, int row) {
  if (day < 1 || day > m.monthLength || m.dayCount[day] >= kMaxPerDay) return;
  m.dayEvents[day][++m.dayCount[day]] = static_cast<int16_t>(row);  // its depth comes after the sort
}

// Within one month a daily or weekly rule's next day is its day plus its step, up to the
// close date: counted so rather than walked, a sixth of BM_BuildMonth/AllEvents goes.
void FileSteps(MonthCalendar& m, const RecurrenceEvent& event, int day, int row) {
  const int32_t closeKey = DateKeyOf(event.closeDate);  // at or after the first day filed
  const int last = closeKey < m.monthEndKey ? closeKey - m.monthStartKey + 1 : m.monthLength;
  for (const int step = StepOf(event.frequency); day <= last; day += step) FileOccurrence(m, day, row);
}

void FileEvent(const EventTable& table, MonthCalendar& m, RecurrenceCursor& cursor, int row) {
  const RecurrenceEvent event = RecurrenceOf(table, row);
  // most yearly rows cannot fall in the month: passing them by saves a seventh of
  // BM_BuildMonth/AllEvents
  if (!MayOccurInMonth(event, m.year, m.month)) return;
  StartOccurrences(cursor, event, CalendarDate{m.year, m.month, 1}, m.monthEndKey);
  CalendarDate occurrence;
  if (!NextInPeriod(cursor, m.monthStartKey, m.monthEndKey, occurrence)) return;
  if (KindOf(event.frequency) == FrequencyKind::kDaily) {
    FileSteps(m, event, occurrence.day, row);
    return;
  }
  do FileOccurrence(m, DateKeyOf(occurrence) - m.monthStartKey + 1, row);
  while (NextInPeriod(cursor, m.monthStartKey, m.monthEndKey, occurrence));
}

// The exact Shell sort of the day: equal keys keep the order that this procedure gives them.
void SortDay(const EventTable& table, MonthCalendar& m, int day) {
  const int n = m.dayCount[day];
  int16_t* rows = m.dayEvents[day];
  int32_t key[kMaxPerDay + 1];
  for (int k = 1; k <= n; ++k) {
    key[k] = SortKey(table, rows[k]);
    if (key[k] < kUntimedKey) ++m.timedCount[day];
  }
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap + 1; i <= n; ++i) {
      for (int j = i - gap; j > 0 && key[j] > key[j + gap]; j -= gap) {
        std::swap(key[j], key[j + gap]);
        std::swap(rows[j], rows[j + gap]);
      }
    }
  }
}

// The depth of every entry of the day, the first one's 0. An event ending at 00:00 or 00:01
// neither runs over another nor is run over.
void CountOverlaps(const EventTable& table, MonthCalendar& m, int day) {
  const int n = m.dayCount[day];
  int ends[kMaxPerDay + 1];  // an end that causes no count is 0: no start lies before it
  for (int k = 1; k <= n; ++k) {
    const int row = m.dayEvents[day][k];
    const int end = table.endHour[row] * 100 + table.endMinute[row];
    ends[k] = end > 1 ? end : 0;
  }
  for (int i = 1; i <= n; ++i) {
    m.overlapDepth[day][i] = 0;
    if (ends[i] == 0) continue;
    const int row = m.dayEvents[day][i];
    const int start = table.startHour[row] * 100 + table.startMinute[row];
    int depth = 0;
    for (int j = 1; j < i; ++j) depth += start < ends[j];
    m.overlapDepth[day][i] = static_cast<int16_t>(depth);
  }
}

void StartMonth(MonthCalendar& m, int year, int month) {
  const DateInfo info = DescribeDate(year, month, 1);
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<uint8_t>(month);
  m.firstWeekday = info.monthStartWeekday;
  m.monthLength = info.monthLength;
  m.monthStartKey = DateKeyOf(year, month, 1);
  m.monthEndKey = DateKeyOf(year, month, m.monthLength);
  for (int d = 1; d <= 31; ++d) m.dayCount[d] = m.timedCount[d] = 0;
}

void FinishMonth(const EventTable& table, MonthCalendar& m) {
  for (int d = 1; d <= m.monthLength; ++d) {
    if (m.dayCount[d] == 0) continue;
    SortDay(table, m, d);
    CountOverlaps(table, m, d);
  }
}

constexpr int32_t kPastTheRun = INT32_MAX;

void StepRun(MonthRun& run, int row) {
  CalendarDate occurrence;
  const bool found = NextInPeriod(run.cursors[row], run.startKey, run.lastKey, occurrence);
  run.nextKeys[row] = found ? DateKeyOf(occurrence) : kPastTheRun;
}

}  // namespace

void FillMonthCalendar(const EventTable& table, int year, int month, MonthCalendar& m) {
  StartMonth(m, year, month);
  RecurrenceCursor cursor;  // the build's own, so the cursors a screen keeps stay as they were
  for (int row = 1; row <= table.count; ++row)
    if (table.kind[row] != kInactiveStandard) FileEvent(table, m, cursor, row);
  FinishMonth(table, m);
}

MonthRun StartMonthRun(const EventTable& table, CalendarDate first, CalendarDate last) {
  MonthRun run;
  run.year = first.year;
  run.month = first.month;
  run.startKey = DateKeyOf(first.year, first.month, 1);
  run.lastKey = DateKeyOf(last.year, last.month, MonthLength(last.year, last.month));
  run.cursors.resize(table.count + 1);
  run.nextKeys.assign(table.count + 1, kPastTheRun);
  for (int row = 1; row <= table.count; ++row) {
    if (table.kind[row] == kInactiveStandard) continue;
    StartOccurrences(run.cursors[row], table, row, CalendarDate{first.year, first.month, 1}, run.lastKey);
    StepRun(run, row);
  }
  return run;
}

// A key left over from the month before lies on a day that month does not have (30 February):
// it is filed nowhere, as in the month's own build.
void FillNextMonth(const EventTable& table, MonthRun& run, MonthCalendar& m) {
  StartMonth(m, run.year, run.month);
  for (int row = 1; row < static_cast<int>(run.nextKeys.size()); ++row)
    for (; run.nextKeys[row] <= m.monthEndKey; StepRun(run, row))
      FileOccurrence(m, run.nextKeys[row] - m.monthStartKey + 1, row);
  FinishMonth(table, m);
  run.year += run.month / 12;
  run.month = run.month % 12 + 1;
}

std::string ListHeading(const MonthCalendar& m, int day) {
  return " --- " + DateText(m.year, m.month, day, DescribeDate(m.year, m.month, day).weekday) + " --- ";
}

std::string ListEntry(const EventTable& table, const MonthCalendar& m, int day, int entry) {
  const int row = m.dayEvents[day][entry];
  return std::string(20, ' ') + std::string(DescriptionOf(table, row)) + " " + EventTimeText(table, row).longForm;
}
