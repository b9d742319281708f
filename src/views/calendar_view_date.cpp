#include "views/calendar_view_date.h"

#include "calendar/event_record.h"
#include "platform/program_state.h"
#include "toolkit/screen.h"
#include "toolkit/today.h"
#include "toolkit/working_record.h"

CalendarViewDateState calendarView;
VESPRA_STATE(calendarView);

void OpenCalendarView(void (*runView)()) {
  CalendarDate& shown = calendarView.calendarViewDate;
  if (shown.year == 0) shown = {today.year, today.month, today.day};
  DateSlot(1) = shown;
  Normal();
  ClearScreen();
  runView();
  shown = DateSlot(1);
  Normal();
  ClearScreen();
}
