#pragma once
// The date the month and year views show: today at the first visit, then kept between
// visits for the whole run (it is stored in no file). While a view runs the date stands in
// date slot 1 of the working record, where the date widgets edit it.

#include "calendar/calendar_tables.h"

struct CalendarViewDateState {
  CalendarDate calendarViewDate{0, 1, 1};  // year 0 until the first visit
};
extern CalendarViewDateState calendarView;

// Runs one of the views (RunYearView, RunMonthView) on the shared date: copies it into date
// slot 1, clears the screen, runs the view and copies slot 1 back; the screen is left cleared.
void OpenCalendarView(void (*runView)());
