#include "views/month_calendar.h"

#include "calendar/event_record.h"
#include "files/program_table.h"
#include "platform/program_state.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/working_record.h"

MonthCalendar monthCalendar;
VESPRA_STATE(monthCalendar);

void BuildMonthCalendar() {
  ClearScreen();
  WriteAt(30, 12, "Building Calendar....");
  const CalendarDate& date = DateSlot(1);
  FillMonthCalendar(eventTable, date.year, date.month, monthCalendar);
  RecentreMouse();
}
