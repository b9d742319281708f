// The events loader and everything that reads what it took: the derived columns, the texts,
// the occurrence walk and the month builder. Any value a file can hold must pass them all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "calendar/categories.h"
#include "events/frequency_names.h"
#include "files/program_table.h"
#include "fuzz_input.h"
#include "views/month_calendar.h"

using fuzz::Check;

namespace {

void ReadEveryText(int row) {
  Check(EventTimeText(row).longForm.size() == 23 && EventTimeText(row).compact.size() == 11);
  Check(DateRangeText(row).size() == 37);
  Check(CategoryText(eventTable.category[row]).size() == 30);
  FillFrequencyNames(EventDateOf(row), eventTable.plusDays[row]);
  Check(FrequencyName(eventTable.frequency[row]).size() == 30);
  Check(DateBlockOf(EventDateOf(row)).right[0].size() == 22);
  Check(DateBlockOf(CloseDateOf(row)).left[2].size() == 6);
}

// A raw cursor, loaded without the walk's range test, may step where it likes but must not
// reach outside a table.
void StepRawCursor(int row) {
  RecurrenceCursor cursor = CursorOf(RecurrenceOf(row));
  for (int step = 0; step < 40 && !cursor.done; ++step) NextOccurrence(cursor);
}

void BuildAround(int row) {
  const CalendarDate date = EventDateOf(row);
  const int year = date.year < kFirstYear ? kFirstYear : date.year > kLastYear ? kLastYear : date.year;
  const int month = date.month < 1 ? 1 : date.month > 12 ? 12 : date.month;
  FillMonthCalendar(eventTable, year, month, monthCalendar);
  for (int day = 1; day <= 31; ++day) {
    Check(monthCalendar.dayCount[day] >= 0 && monthCalendar.dayCount[day] <= kMaxPerDay);
    Check(monthCalendar.timedCount[day] <= monthCalendar.dayCount[day]);
    for (int entry = 1; entry <= monthCalendar.dayCount[day]; ++entry) {
      Check(IsRealDate(year, month, day));
      Check(ListEntry(eventTable, monthCalendar, day, entry).size() == 74);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  if (ParseEventLines(lines).check != EventsFileCheck::kUsable) {
    Check(eventTable.count == 0);
    return 0;
  }
  std::vector<std::string> written;
  for (int row = 1; row <= eventTable.count; ++row) {
    written.push_back(EventLine(row));
    ReadEveryText(row);
    StepRawCursor(row);
  }
  for (int row = 1; row <= eventTable.count && row <= 8; ++row) BuildAround(row);
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  FillMonthCalendar(eventTable, 2099, 12, monthCalendar);
  // What the writer wrote reads back to the same lines.
  Check(ParseEventLines(written).check == EventsFileCheck::kUsable);
  for (int row = 1; row <= eventTable.count; ++row) Check(EventLine(row) == written[row - 1]);
  return 0;
}
