#pragma once
// The texts the month view shows for one day of the built month: the category line under
// its number, a line of its list, and the 24-hour time bar. They read the month calendar
// and the events table and draw nothing.

#include <string>

// Five characters: the category symbols of the day's entries from `firstEntry` on, the
// first one in the middle for a single event, from the second place for two to four, from
// the first for five or more.
std::string CategoryLineText(int day, int firstEntry);

// 37 characters: the entry's number, its category symbol and its description; a timed
// entry ends in a bar and its compact time, which cuts the description to 19 characters.
std::string DayListLine(int day, int entry);

struct TimeBar {
  std::string bar;  // 25 characters: position h + 1 stands for hour h, 25 for the last midnight
  bool marked = false;
};
// The bar of the day, every hour an entry takes marked; an entry with no time takes none,
// and a span that ends on the hour does not take that hour.
TimeBar TimeBarOf(int day);
// The scale under the bar: midnight, 3, 6, 9, noon, 3, 6, 9, midnight.
constexpr const char* kTimeScale = "M  3  6  9  N  3  6  9  M";
