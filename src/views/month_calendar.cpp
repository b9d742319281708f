#include "views/month_calendar.h"

#include "calendar/calendar_build.h"
#include "calendar/event_record.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

void BuildMonthCalendar() {
  ClearScreen();
  WriteAt(30, 12, "Building Calendar....");
  const CalendarDate& date = DateSlot(1);
  FillMonthCalendar(date.year, date.month);
  RecentreMouse();
}
