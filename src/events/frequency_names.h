#pragma once
// The events screens' working copy of the frequency names: filled from the date being edited
// or shown, and read as the last fill left them.

#include <string>

#include "calendar/recurrence.h"

struct FrequencyNameState {
  FrequencyNames working = UnfilledFrequencyNames();
};
extern FrequencyNameState frequencyNames;

// The working name, 30 characters, placeholders as the last fill left them.
const std::string& FrequencyName(int frequency);
// Fills the placeholders of the working names from a date and its plus days.
void FillFrequencyNames(const CalendarDate& date, int plusDays);
