#pragma once
// One event's fields, the shape of the working record that the entry screens, the date and time
// widgets and the date calculator edit: its dates and times as two slots each.

#include <cstdint>
#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/frequencies.h"

struct ClockTime {
  uint8_t hour = 0, minute = 1;
  bool operator==(const ClockTime&) const = default;
};

enum class TimeKind { kNoTime, kInstant, kSpan };
// No time when start equals end at 00:00 or 00:01; an instant when they are equal otherwise.
constexpr TimeKind TimeKindOf(ClockTime start, ClockTime end) {
  if (start != end) return TimeKind::kSpan;
  return start.hour == 0 && start.minute <= 1 ? TimeKind::kNoTime : TimeKind::kInstant;
}

constexpr int kDescriptionWidth = 30;

enum EventKind : uint8_t { kUserEvent = 1, kActiveStandard = 2, kInactiveStandard = 3 };

struct EventRecord {
  uint8_t kind = kUserEvent;
  CalendarDate eventDate, closeDate;
  ClockTime start, end;
  std::string description = std::string(kDescriptionWidth, ' ');
  uint8_t frequency = kOnce;
  uint8_t category = 5;
  uint8_t plusDays = 0;
  // Derived from the event date: its weekday, and which of its weekday it is in its month
  // (5 stands for the last one with the frequencies of the last weekday).
  uint8_t weekday = 1;
  uint8_t weekOfMonth = 1;
};

// False for a stored event whose date, close date or times no calendar or clock has (31 April,
// 29 February of a common year, 25:70): the loader takes such a line, but it never occurs.
constexpr bool TimeExists(ClockTime time) { return time.hour <= 23 && time.minute <= 59; }
bool DatesAndTimesExist(const CalendarDate& date, const CalendarDate& close, ClockTime start, ClockTime end);
