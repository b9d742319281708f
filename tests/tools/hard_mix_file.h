#pragma once
// A hard mix of 500 events for the month build: daily and weekly events from 1800, monthly
// days and weekdays, every yearly rule, the feasts and two days crowded with timed events
// that overlap, in September 1994 and June 2099. Each event carries the RRULE that says the
// same, where one does, for the benchmark that gives them to libical.

#include <cstdio>
#include <string>
#include <vector>

#include "files/program_table.h"

namespace tooltest {

struct MixEvent {
  std::string line;
  std::string rrule;  // empty when no RRULE says the same
  CalendarDate date;
};

class Mix {
 public:
  std::vector<MixEvent> events;

  void Add(int kind, CalendarDate date, int frequency, std::string rrule, int startHour = 0,
           int startMinute = 1, int endHour = 0, int endMinute = 1, int plusDays = 0,
           CalendarDate close = {2099, 12, 31}) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %4d %2d %2d %4d %2d %2d %2d %2d %2d %2d Event %-24d %2d %2d %2d",
                  kind, date.year, date.month, date.day, close.year, close.month, close.day,
                  startHour, startMinute, endHour, endMinute, static_cast<int>(events.size() + 1),
                  frequency, static_cast<int>(events.size() % 36 + 1) == 16 ? 17 : int(events.size() % 36 + 1),
                  plusDays);
    events.push_back({line, rrule, date});
  }
};

inline const char* const kDays[] = {"", "SU", "MO", "TU", "WE", "TH", "FR", "SA"};

inline CalendarDate Date(int year, int month, int day) {
  return {static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)};
}

inline std::vector<MixEvent> HardMix() {
  Mix mix;
  for (int i = 0; i < 40; ++i) {  // user events that crowd two days
    const CalendarDate day = i < 20 ? Date(1994, 9, 6) : Date(2099, 6, 15);
    mix.Add(1, day, 1, "", 8 + i % 10, (i * 7) % 60, 9 + i % 10, (i * 11) % 60, 0, day);
  }
  for (int i = 0; i < 25; ++i) mix.Add(1, Date(1800, 1, 1 + i), 2, "FREQ=DAILY", 7, i, 7, 30 + i);
  for (int i = 0; i < 65; ++i) {
    const int frequency = i < 30 ? 3 : i < 50 ? 4 : 5;
    const int interval = frequency == 3 ? 1 : frequency == 4 ? 2 : 4;
    mix.Add(1, Date(1800, 1 + i % 12, 1 + i % 28), frequency,
            "FREQ=WEEKLY;INTERVAL=" + std::to_string(interval), 12, i % 60, 13, 0);
  }
  for (int i = 0; i < 25; ++i)
    mix.Add(1, Date(1800 + i, 1 + i % 12, 1 + i), 6, "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(1 + i));
  for (int i = 0; i < 20; ++i) {  // the last four days of the month, from January
    const int step = i % 4;
    mix.Add(1, Date(1850 + i, 1, 31 - step), 7 + step, "FREQ=MONTHLY;BYMONTHDAY=-" + std::to_string(step + 1));
  }
  for (int i = 0; i < 40; ++i) {  // nth and last weekdays of the month
    const CalendarDate date = Date(1900 + i, 1 + i % 12, 1 + i % 28);
    const DateInfo info = DescribeDate(date);
    const bool last = i % 3 == 0;
    const std::string week = last ? "-1" : std::to_string(info.weekOfMonth);
    mix.Add(1, date, last ? 12 : 11, info.weekOfMonth == 5 && !last ? "" : "FREQ=MONTHLY;BYDAY=" + week + kDays[info.weekday],
            18, 0, 19, 30);
  }
  for (int i = 0; i < 110; ++i) {  // by date, every 1 to 4 years
    const int frequency = 13 + i % 4;
    const CalendarDate date = Date(1800 + i % 4, 1 + i % 12, 1 + (i * 5) % 28);
    mix.Add(1, date, frequency, "FREQ=YEARLY;INTERVAL=" + std::to_string(frequency - 12));
  }
  for (int i = 0; i < 45; ++i) {  // nth and last weekday of a month, some with days added
    const CalendarDate date = Date(1800 + i, 1 + i % 12, 1 + i % 28);
    const DateInfo info = DescribeDate(date);
    const bool last = i % 3 == 0;
    const int plus = !last && info.weekOfMonth <= 3 && i % 5 == 1 ? 1 : 0;
    const bool expressible = plus == 0 && (last || info.weekOfMonth < 5);
    const std::string week = last ? "-1" : std::to_string(info.weekOfMonth);
    mix.Add(1, date, last ? 18 : 17,
            expressible ? "FREQ=YEARLY;BYMONTH=" + std::to_string(date.month) + ";BYDAY=" + week + kDays[info.weekday] : "",
            0, 1, 0, 1, plus);
  }
  for (int i = 0; i < 60; ++i) mix.Add(1, Date(1800 + i, 1 + i % 12, 8 + i % 20), 19 + i % 6, "");
  for (int i = 0; i < 28; ++i) mix.Add(2, Date(1980, 1, 1 + i), 25 + i % 14, "");
  while (mix.events.size() < kMaxEvents)  // standard events on fixed dates
    mix.Add(2, Date(1800, 1 + mix.events.size() % 12, 1 + mix.events.size() % 28), 13, "FREQ=YEARLY");
  return mix.events;
}

inline std::vector<std::string> HardMixLines() {
  std::vector<std::string> lines;
  for (const MixEvent& e : HardMix()) lines.push_back(e.line);
  return lines;
}

}  // namespace tooltest
