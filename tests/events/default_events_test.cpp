#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "calendar/categories.h"
#include "files/program_table.h"
#include "harness/headless_run.h"

namespace {

std::vector<std::string> ShippedLines() {
  std::ifstream in(std::string(VESPRA_SOURCE_DIR) + "/data/VESPRA.EVT", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines;
  for (std::string line; std::getline(bytes, line);) {
    EXPECT_EQ(line.back(), '\r') << "CR LF line ends";
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The messages the add/change checks would give the row, errors and warnings alike.
std::vector<std::string> CheckFindings(int row) {
  const EventTable& t = eventTable;
  const CalendarDate date = EventDateOf(row);
  const DateInfo info = DescribeDate(date);
  const int frequency = t.frequency[row];
  const bool yearly = frequency >= 13 && frequency <= 38, everyNYears = frequency >= 13 && frequency <= 16;
  const struct { bool found; const char* message; } checks[] = {
      {DateKeyOf(date) > DateKeyOf(CloseDateOf(row)), "event date after close date"},
      {frequency == 1 && !(date == CloseDateOf(row)), "once with two dates"},
      {yearly && t.closeYear[row] == date.year, "annual with close year = event year"},
      {t.startHour[row] * 100 + t.startMinute[row] > t.endHour[row] * 100 + t.endMinute[row], "start after end"},
      {DescriptionOf(row) == std::string(30, ' '), "blank description"},
      {frequency >= 7 && frequency <= 10 && date.day != info.monthLength - StepOf(frequency), "day conflicts"},
      {frequency == 6 && date.day > 28, "not every month has the day"},
      {(frequency == 11 || frequency == 17) && info.weekOfMonth == 5, "5th weekday becomes last"},
      {(frequency == 12 || frequency == 18) && info.weekOfMonth != 5 && info.weekOfMonth != info.weekdayCount,
       "not the last weekday"},
      {date.month == 2 && everyNYears && date.day == 28, "Feb 28 in leap years"},
      {date.month == 2 && everyNYears && date.day == 29, "Feb 28 in other years"},
      {date.day < 8 && frequency == 21, "no previous Monday"},
      {frequency == 17 && info.weekOfMonth > 3 && t.plusDays[row] != 0, "increment after week 3"},
      {t.category[row] == kPesterCategory, "PESTER"},
      {!IsCategory(t.category[row]) || KindOf(frequency) == FrequencyKind::kNone, "no such code"},
  };
  std::vector<std::string> findings;
  for (const auto& check : checks)
    if (check.found) findings.push_back(check.message);
  return findings;
}

// The years of the row's occurrences over the whole calendar, one entry per occurrence.
std::vector<int> OccurrenceYears(int row) {
  RecurrenceCursor cursor;
  StartOccurrences(cursor, RecurrenceOf(row), {kFirstYear, 1, 1}, DateKeyOf({kLastYear, 12, 31}));
  std::vector<int> years;
  CalendarDate occurrence;
  while (NextInPeriod(cursor, DateKeyOf({kFirstYear, 1, 1}), DateKeyOf({kLastYear, 12, 31}), occurrence))
    years.push_back(occurrence.year);
  return years;
}

}  // namespace

TEST(DefaultEvents, LoadsWithOneUserEventAndEveryFeast) {
  const std::vector<std::string> lines = ShippedLines();
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
  EXPECT_EQ(eventTable.userCount, 1);
  std::set<int> feasts;
  for (int row = 1; row <= eventTable.count; ++row) {
    EXPECT_EQ(lines[row - 1].size(), 75u);
    EXPECT_EQ(EventLine(row), lines[row - 1]);
    if (eventTable.frequency[row] >= 25) feasts.insert(eventTable.frequency[row]);
  }
  EXPECT_EQ(feasts.size(), 14u);
}

TEST(DefaultEvents, EveryEventPassesTheChecksWithoutAWarning) {
  ASSERT_EQ(ParseEventLines(ShippedLines()).check, EventsFileCheck::kUsable);
  for (int row = 1; row <= eventTable.count; ++row)
    EXPECT_EQ(CheckFindings(row), std::vector<std::string>{}) << EventLine(row);
}

// A fresh installation shows this year's holidays: every standard event runs to the end of the
// calendar, and every feast occurs once a year from its event year to 2099.
TEST(DefaultEvents, EveryStandardEventReachesTheEndOfTheCalendar) {
  ASSERT_EQ(ParseEventLines(ShippedLines()).check, EventsFileCheck::kUsable);
  for (int row = eventTable.firstStandard; row <= eventTable.count; ++row) {
    SCOPED_TRACE(EventLine(row));
    EXPECT_GE(DateKeyOf(CloseDateOf(row)), DateKeyOf({kLastYear, 12, 31}));
    if (eventTable.frequency[row] < 25) continue;
    const std::vector<int> years = OccurrenceYears(row);
    ASSERT_EQ(years.size(), size_t(kLastYear - eventTable.eventYear[row] + 1));
    for (size_t i = 0; i < years.size(); ++i) EXPECT_EQ(years[i], eventTable.eventYear[row] + int(i));
  }
}

// A file saved when the feast rows closed in 2020 loads and saves as it was, and its feasts
// still end with their close date.
TEST(DefaultEvents, AFileWhoseFeastsCloseIn2020KeepsItsLinesAndItsEnd) {
  std::vector<std::string> lines = ShippedLines();
  for (std::string& line : lines)
    if (std::stoi(line.substr(67, 2)) >= 25) line.replace(13, 4, "2020");
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
  for (int row = 1; row <= eventTable.count; ++row) {
    EXPECT_EQ(EventLine(row), lines[row - 1]);
    if (eventTable.frequency[row] < 25) continue;
    const std::vector<int> years = OccurrenceYears(row);
    ASSERT_FALSE(years.empty()) << EventLine(row);
    EXPECT_EQ(years.back(), 2020) << EventLine(row);
  }
}
