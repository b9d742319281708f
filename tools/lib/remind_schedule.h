#pragma once
// The reminders of an events table: each timed occurrence a number of minutes before its
// start, each occurrence without a time at one minute of its day, and a pestering event on
// every day, as the program always shows it on today. The occurrences are the month build's.

#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "lib/remind_time.h"

constexpr int kAllDayOff = -1;  // the events without a time are not reminded

struct RemindSettings {
  int before = 10;        // minutes before a timed start
  int allDayAt = 8 * 60;  // the minute of the day of the events without a time, or kAllDayOff
  int grace = 5;          // minutes late that a reminder is still given at once
};

struct Reminder {
  Instant due = 0;
  std::string key;    // the same occurrence in a file read again: its day, time and texts
  std::string label;  // "2027-01-04 09:30 Dentist (Appointment)", UTF-8
  std::string title;  // the description, UTF-8, trailing blanks removed
  std::string text;   // "2027-01-04 09:30-10:15, Appointment"
};

// The reminders due from `from` to `to` (both included), in order of due time; on the same
// due time, in the order of the day's list.
std::vector<Reminder> RemindersBetween(const EventTable& table, const RemindSettings& settings, Instant from,
                                       Instant to);
