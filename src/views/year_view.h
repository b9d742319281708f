#pragma once
// The year view "VCYR": a year's plain calendar, twelve months at once or six at a time,
// today marked; the year changes with the date keys of the year part, and a print key prints
// the whole year to a port or to "CPYEAR.PRT".

#include <cstdint>
#include <string>

struct YearViewState {
  uint8_t yearLayout = 1;  // 1 twelve months, 2 six months; kept for the whole run
};
extern YearViewState yearView;

// The view on date slot 1 (started through OpenCalendarView): its month and day come back as
// they were, the day lowered when the month is shorter in the year now shown.
void RunYearView();

// The year printout's text for `year`, without the page header and the channel's own ending.
std::string YearPrintText(int year);
// Prints the year of date slot 1 through the print channel; lastKey is the print key.
void PrintYear();
