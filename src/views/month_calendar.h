#pragma once
// The month the month view shows, built behind its notice on the screen.

// Builds the month of date slot 1 of the working record behind "Building Calendar....".
void BuildMonthCalendar();
