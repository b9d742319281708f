#pragma once
// The month the month view and its printout show: the program's one MonthCalendar, built
// from the program's events table behind its notice on the screen.

#include "calendar/calendar_build.h"

extern MonthCalendar monthCalendar;

// Builds the month of date slot 1 of the working record behind "Building Calendar....".
void BuildMonthCalendar();
