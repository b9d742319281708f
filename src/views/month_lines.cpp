#include "views/month_lines.h"

#include "calendar/calendar_build.h"
#include "files/program_table.h"
#include "toolkit/widgets.h"
#include "views/month_calendar.h"

namespace {

constexpr char kBar = '\xB3';
constexpr char kHourMark = '\x1E';

}  // namespace

std::string CategoryLineText(int day, int firstEntry) {
  const MonthCalendar& m = monthCalendar;
  const int count = m.dayCount[day];
  std::string line(5, ' ');
  int position = count == 1 ? 3 : count <= 4 ? 2 : 1;
  for (int entry = firstEntry; position <= 5 && entry <= count; ++entry, ++position)
    line[position - 1] = CategorySymbol(eventTable.category[m.dayEvents[day][entry]]);
  return line;
}

std::string DayListLine(int day, int entry) {
  const MonthCalendar& m = monthCalendar;
  const int row = m.dayEvents[day][entry];
  std::string line = RightAligned(entry, 2) + " " + CategorySymbol(eventTable.category[row]) + " " +
                     std::string(DescriptionOf(row)) + "  ";
  if (entry <= m.timedCount[day])
    line.replace(24, 13, std::string(1, kBar) + " " + EventTimeText(row).compact);
  return line;
}

TimeBar TimeBarOf(int day) {
  const MonthCalendar& m = monthCalendar;
  TimeBar result;
  for (int group = 0; group < 8; ++group) result.bar += std::string(1, group == 4 ? '\xF8' : '\xF9') + "--";
  result.bar += ' ';
  for (int entry = 1; entry <= m.dayCount[day]; ++entry) {
    const int row = m.dayEvents[day][entry];
    const int endHour = eventTable.endHour[row], endMinute = eventTable.endMinute[row];
    if (endHour == 0 && endMinute <= 1) continue;
    const int startHour = eventTable.startHour[row];
    const int lastHour = startHour < endHour && endMinute == 0 ? endHour - 1 : endHour;
    for (int hour = startHour; hour <= lastHour && hour <= 23; ++hour) {
      result.bar[hour] = kHourMark;
      result.marked = true;
    }
  }
  return result;
}
