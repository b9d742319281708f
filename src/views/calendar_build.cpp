#include "views/calendar_build.h"

#include <utility>

#include "calendar/recurrence.h"
#include "events/event_table.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

MonthCalendar monthCalendar;
VESPRA_STATE(monthCalendar);

namespace {

constexpr int32_t kUntimedKey = 100000000;

// Timed events by start and then end; events without a time after them in table order.
int32_t SortKey(int row) {
  const EventTable& t = eventTable;
  if (TimeKindOf(StartOf(row), EndOf(row)) == TimeKind::kNoTime) return kUntimedKey + row;
  return t.startHour[row] * 1000000 + t.startMinute[row] * 10000 + t.endHour[row] * 100 +
         t.endMinute[row];
}

void FileOccurrence(int day, int row) {
  MonthCalendar& m = monthCalendar;
  if (day < 1 || day > m.monthLength || m.dayCount[day] >= kMaxPerDay) return;
  m.dayEvents[day][++m.dayCount[day]] = static_cast<int16_t>(row);  // its depth comes after the sort
}

void FileEvent(RecurrenceCursor& cursor, int row) {
  const MonthCalendar& m = monthCalendar;
  StartOccurrences(cursor, row, CalendarDate{m.year, m.month, 1}, m.monthEndKey);
  CalendarDate occurrence;
  while (NextInPeriod(cursor, m.monthStartKey, m.monthEndKey, occurrence))
    FileOccurrence(DateKeyOf(occurrence) - m.monthStartKey + 1, row);
}

// The exact Shell sort of the day: equal keys keep the order that this procedure gives them.
void SortDay(int day) {
  MonthCalendar& m = monthCalendar;
  const int n = m.dayCount[day];
  int16_t* rows = m.dayEvents[day];
  int32_t key[kMaxPerDay + 1];
  for (int k = 1; k <= n; ++k) {
    key[k] = SortKey(rows[k]);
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
void CountOverlaps(int day) {
  MonthCalendar& m = monthCalendar;
  const int n = m.dayCount[day];
  int ends[kMaxPerDay + 1];  // an end that causes no count is 0: no start lies before it
  for (int k = 1; k <= n; ++k) {
    const int row = m.dayEvents[day][k];
    const int end = eventTable.endHour[row] * 100 + eventTable.endMinute[row];
    ends[k] = end > 1 ? end : 0;
  }
  for (int i = 1; i <= n; ++i) {
    m.overlapDepth[day][i] = 0;
    if (ends[i] == 0) continue;
    const int row = m.dayEvents[day][i];
    const int start = eventTable.startHour[row] * 100 + eventTable.startMinute[row];
    int depth = 0;
    for (int j = 1; j < i; ++j) depth += start < ends[j];
    m.overlapDepth[day][i] = static_cast<int16_t>(depth);
  }
}

}  // namespace

void FillMonthCalendar(int year, int month) {
  MonthCalendar& m = monthCalendar;
  const DateInfo info = DescribeDate(year, month, 1);
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<uint8_t>(month);
  m.firstWeekday = info.monthStartWeekday;
  m.monthLength = info.monthLength;
  m.monthStartKey = DateKeyOf(year, month, 1);
  m.monthEndKey = DateKeyOf(year, month, m.monthLength);
  for (int d = 1; d <= 31; ++d) m.dayCount[d] = m.timedCount[d] = 0;
  RecurrenceCursor cursor;  // the build's own, so the cursors a screen keeps stay as they were
  for (int row = 1; row <= eventTable.count; ++row)
    if (eventTable.kind[row] != kInactiveStandard) FileEvent(cursor, row);
  for (int d = 1; d <= m.monthLength; ++d) {
    if (m.dayCount[d] == 0) continue;
    SortDay(d);
    CountOverlaps(d);
  }
}

void BuildMonthCalendar() {
  ClearScreen();
  WriteAt(30, 12, "Building Calendar....");
  const CalendarDate& date = DateSlot(1);
  FillMonthCalendar(date.year, date.month);
  RecentreMouse();
}

std::string ListHeading(int day) {
  const MonthCalendar& m = monthCalendar;
  return " --- " + DateText(m.year, m.month, day, DescribeDate(m.year, m.month, day).weekday) + " --- ";
}

std::string ListEntry(int day, int entry) {
  const int row = monthCalendar.dayEvents[day][entry];
  return std::string(20, ' ') + std::string(DescriptionOf(row)) + " " + EventTimeText(row).longForm;
}
