// Stand-in for the calendar engine so that the program links before it lands.
// Delete this file when the real calendar_tables/date_texts code is in (duplicate symbols
// tell you it is time).
#include <cstdio>
#include <string>

#include "calendar/calendar_tables.h"
#include "calendar/date_texts.h"
#include "platform/platform.h"

Today today;
void BuildCalendarTables() {}
void ReadToday() {
  const platform::LocalTime now = platform::Sys().Now();
  today.year = static_cast<int16_t>(now.year);
  today.month = static_cast<uint8_t>(now.month);
  today.day = static_cast<uint8_t>(now.day);
}
DateInfo DescribeDate(int, int, int) { return {}; }
std::string DateText(int year, int, int day, int) {
  char text[40];
  std::snprintf(text, sizeof text, "Xxx. Xxx %2d, %4d", day, year);
  return text;
}
TimeTexts TimeText(int hour, int minute, int) {
  char text[20];
  std::snprintf(text, sizeof text, "%2d:%02d xx  ", hour, minute);
  return {text, "0000x"};
}
std::string NowText() { return std::string(32, ' '); }
