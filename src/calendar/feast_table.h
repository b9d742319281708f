#pragma once
// The dates of the movable feasts (frequencies 25-38) for the years 1980-2020.

#include <cstdint>

constexpr int kFirstFeastCode = 25, kLastFeastCode = 38;
constexpr int kFirstFeastYear = 1980, kLastFeastYear = 2020;

// True with the feast's month and day; false with month 1 and day 1 outside the table.
[[nodiscard]] bool FeastDate(int code, int year, int& month, int& day);
