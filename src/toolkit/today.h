#pragma once
// The program's today: read from the clock at start-up and on every pass of the calendar
// menu, and handed to the engine as a value.

#include "calendar/calendar_tables.h"

extern Today today;

void ReadToday();  // today := the clock's date and time now
