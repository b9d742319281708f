#pragma once
// The start of an overlap check from the events list: the refusals, and the from-to screen
// (screen "FDTD", shared with the date calculator's help) on which the user narrows the
// span of dates to check before the report runs.

#include <cstdint>
#include <string>

#include "calendar/overlap_walk.h"

struct OverlapCheck {
  OverlapMode mode = OverlapMode::kDate;
  int16_t subject = 1;
  std::string subjectRange;  // 37 characters
  int32_t spanFromKey = 0, spanToKey = 0;
  int32_t eventStartKey = 0, eventCloseKey = 0;
  int field = 7;  // 1-3 the from date's year, month, day; 4-6 the to date's; 7 Proceed
  bool confirmed = false;
};
extern OverlapCheck overlapCheck;

// Shift+F7 (dates) or Shift+F8 (dates and times) on the events list's highlighted row.
void StartOverlapCheck(OverlapMode mode, int subject);

// The subject's description, date range and time, at rows 3-5: shared with the report.
void DrawSubjectHeader();
