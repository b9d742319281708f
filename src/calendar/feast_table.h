#pragma once
// The dates of the movable feasts (frequencies 25-38) for every year of the calendar, 1800-2099.

#include <cstdint>

#include "calendar/calendar_tables.h"
#include "calendar/frequencies.h"

constexpr int kFirstFeastCode = kEasterSunday, kLastFeastCode = kFestivalOfLights;
constexpr int kFirstFeastYear = kFirstYear, kLastFeastYear = kLastYear;

// True with the feast's month and day; false with month 1 and day 1 outside the table.
[[nodiscard]] bool FeastDate(int code, int year, int& month, int& day);
