#include "calendar/date_texts.h"

#include <algorithm>
#include <initializer_list>

#include "platform/platform.h"

namespace {

constexpr std::string_view kMonthAbbrevs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kMonthNames[] = {" January ", "February ", "  March  ", "  April  ",
                                            "   May   ", "  June   ", "  July   ", " August  ",
                                            "September", " October ", "November ", "December "};
constexpr std::string_view kWeekdayAbbrevs[] = {"Sun.", "Mon.", "Tue.", "Wed.",
                                                "Thu.", "Fri.", "Sat."};
constexpr std::string_view kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::string_view kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th",
                                          "6th", "7th", "8th", "9th"};
constexpr std::string_view kIncrements[] = {"+1", "+2", "+3", "+4", "+5",
                                            "+6", "+7", "+8", "+9"};

// Entry n (from 1) of a name table; question marks of the table's width outside it.
template <size_t N>
std::string_view Entry(const std::string_view (&table)[N], int n, std::string_view unknown) {
  return n >= 1 && n <= static_cast<int>(N) ? table[n - 1] : unknown;
}

// The number right-aligned in width (or with leading zeros); question marks when too wide.
std::string NumberText(int value, int width, bool zeros = false) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (zeros && value >= 0 && static_cast<int>(digits.size()) < width)
    digits.insert(0, width - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  if (static_cast<int>(digits.size()) > width) return std::string(width, '?');
  return std::string(width - digits.size(), ' ') + digits;
}

// The parts one after the other.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace

std::string PadLeft(std::string_view text, int n) {
  const int missing = n - static_cast<int>(text.size());
  return std::string(std::max(0, missing), ' ') + std::string(text);
}

std::string RightAligned(long value, int width) { return PadLeft(std::to_string(value), width); }

std::string_view MonthAbbrev(int month) { return Entry(kMonthAbbrevs, month, "???"); }
std::string_view MonthName(int month) { return Entry(kMonthNames, month, "    ?    "); }
std::string_view WeekdayAbbrev(int weekday) { return Entry(kWeekdayAbbrevs, weekday, "????"); }
std::string_view WeekdayName(int weekday) { return Entry(kWeekdayNames, weekday, "?"); }
std::string_view OrdinalText(int n) { return Entry(kOrdinals, n, "???"); }
std::string_view IncrementText(int n) { return Entry(kIncrements, n, "+?"); }

std::string DateText(int year, int month, int day, int weekday) {
  std::string text(WeekdayAbbrev(weekday));
  text += ' ';
  text += MonthAbbrev(month);
  text += ' ' + NumberText(day, 2) + ", " + NumberText(year, 4);
  return text;
}

TimeTexts TimeText(int hour, int minute, int second) {
  const bool withSeconds = second >= 0;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59)
    return {withSeconds ? "??:??:??     " : "??:??     ", "?????"};
  std::string_view suffix = hour < 12 ? "am  " : "pm  ";
  if (hour >= 12) hour -= 12;
  if (hour == 0) hour = 12;
  if (hour == 12 && minute == 0) suffix = suffix == "am  " ? "mid." : "noon";
  std::string longForm = NumberText(hour, 2) + ":" + NumberText(minute, 2, true);
  if (withSeconds) longForm += Join({":", NumberText(second, 2, true)});
  longForm += ' ';
  longForm += suffix;
  return {longForm, NumberText(hour, 2, true) + NumberText(minute, 2, true) + suffix[0]};
}

TimeTexts EventTimeText(ClockTime start, ClockTime end) {
  const TimeTexts from = TimeText(start.hour, start.minute);
  switch (TimeKindOf(start, end)) {
    case TimeKind::kNoTime:
      return {std::string(23, ' '), std::string(11, ' ')};
    case TimeKind::kInstant:
      return {from.longForm.substr(0, 10) + std::string(13, ' '), from.compact + std::string(6, ' ')};
    case TimeKind::kSpan:
      break;
  }
  const TimeTexts to = TimeText(end.hour, end.minute);
  return {from.longForm.substr(0, 10) + " - " + to.longForm.substr(0, 10),
          from.compact + "-" + to.compact};
}

std::string DateRangeText(const CalendarDate& eventDate, int weekday, const CalendarDate& closeDate) {
  std::string text = DateText(eventDate, weekday);
  if (closeDate == eventDate) return text + std::string(20, ' ');
  return text + " - " + DateText(closeDate, DescribeDate(closeDate).weekday);
}

std::string NowText(const platform::LocalTime& now) {
  const int weekday = DescribeDate(now.year, now.month, now.day).weekday;
  return DateText(now.year, now.month, now.day, weekday) + "  " +
         TimeText(now.hour, now.minute, now.second).longForm;
}

DateBlockTexts DateBlockOf(const CalendarDate& date) {
  const DateInfo info = DescribeDate(date);
  DateBlockTexts block;
  block.left[0] = Join({" ", NumberText(date.year, 4), " "});
  block.left[1] = Join({" ", MonthAbbrev(date.month), "  "});
  block.left[2] = Join({" ", NumberText(date.day, 2), "   "});
  block.right[0] = Join({"Julian Date = ", NumberText(date.year, 4), "-", NumberText(info.dayOfYear, 3, true)});
  block.right[1] = Join({WeekdayName(info.weekday), " (", OrdinalText(info.weekOfMonth), " of ",
                         NumberText(info.weekdayCount, 1), ")      "});
  if (info.daysToMonthEnd == 1)
    block.right[2] = "Last day of month     ";
  else if (info.daysToMonthEnd >= 2 && info.daysToMonthEnd <= 4)
    block.right[2] = Join({OrdinalText(info.daysToMonthEnd), " last day of month  "});
  else
    block.right[2] = std::string(22, ' ');
  return block;
}
