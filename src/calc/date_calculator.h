#pragma once
// The date calculator of the calendar menu's "D" (screen "FDTD"): the days between two
// dates with the years, months and days between them, or a date a number of days on.

// Runs until Escape; the first date and the days text stay for the next visit.
void RunDateCalculator();
