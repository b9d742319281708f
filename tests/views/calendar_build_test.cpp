#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calendar/calendar_build.h"
#include "files/program_table.h"
#include "harness/event_lines.h"
#include "harness/headless_run.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"
#include "views/month_calendar.h"

namespace {

using Line = harness::EventFields;

std::string Text(const Line& l) { return harness::EventFileLine(l); }

// A table of the given user events, closed by one inactive standard event.
void Load(const std::vector<Line>& events) {
  std::vector<std::string> lines;
  for (const Line& l : events) lines.push_back(Text(l));
  lines.push_back(Text({.kind = 3, .description = "Inactive standard"}));
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
}

std::vector<int> Rows(int day) {
  const MonthCalendar& m = monthCalendar;
  return std::vector<int>(m.dayEvents[day] + 1, m.dayEvents[day] + 1 + m.dayCount[day]);
}

std::vector<int> Depths(int day) {
  const MonthCalendar& m = monthCalendar;
  return std::vector<int>(m.overlapDepth[day] + 1, m.overlapDepth[day] + 1 + m.dayCount[day]);
}

std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

}  // namespace

TEST(BuildMonth, EveryDayOnceAndTheMonthsShape) {
  Load({{.date = {1994, 8, 20}, .close = {1994, 10, 1}, .frequency = 2}});
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  EXPECT_EQ(monthCalendar.firstWeekday, 5);
  EXPECT_EQ(monthCalendar.monthLength, 30);
  EXPECT_EQ(monthCalendar.monthStartKey, 19940901);
  EXPECT_EQ(monthCalendar.monthEndKey, 19940930);
  for (int day = 1; day <= 30; ++day) EXPECT_EQ(Rows(day), std::vector<int>{1}) << day;
  EXPECT_EQ(monthCalendar.dayCount[31], 0);
}

TEST(BuildMonth, FiftyADayAndTheRestDropped) {
  Load(std::vector<Line>(60, Line{}));
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  EXPECT_EQ(monthCalendar.dayCount[6], kMaxPerDay);
  EXPECT_EQ(monthCalendar.dayEvents[6][50], 50);
}

TEST(BuildMonth, TimedEntriesFirstInTheExactShellOrder) {
  Load({{.description = "no time"},
        {.start = {23, 0}, .end = {23, 0}, .description = "late"},
        {.start = {9, 0}, .end = {10, 0}, .description = "a"},
        {.start = {11, 0}, .end = {12, 0}, .description = "b"},
        {.start = {9, 0}, .end = {10, 0}, .description = "c"},
        {.start = {9, 0}, .end = {10, 0}, .description = "d"}});
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  EXPECT_EQ(monthCalendar.timedCount[6], 5);
  // Rows 3, 5 and 6 share a key; the procedure's gaps leave them as 5, 3, 6 (a stable sort: 3, 5, 6).
  EXPECT_EQ(Rows(6), (std::vector<int>{5, 3, 6, 4, 2, 1}));

  Load({{.description = "no time"}, {.start = {23, 0}, .end = {23, 0}}});
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  EXPECT_EQ(Rows(6), (std::vector<int>{2, 1}));
  EXPECT_EQ(monthCalendar.timedCount[6], 1);
}

TEST(BuildMonth, OverlapDepths) {
  struct Case { const char* what; std::vector<Line> events; std::vector<int> depths; };
  const Case cases[] = {
      {"nested", {{.start = {9, 0}, .end = {11, 0}}, {.start = {10, 0}, .end = {10, 30}}}, {0, 1}},
      {"end to start", {{.start = {9, 0}, .end = {10, 0}}, {.start = {10, 0}, .end = {11, 0}}}, {0, 0}},
      {"three deep", {{.start = {9, 0}, .end = {12, 0}}, {.start = {9, 30}, .end = {12, 0}},
                      {.start = {10, 0}, .end = {10, 0}}}, {0, 1, 2}},
      {"no time never counts", {{.start = {9, 0}, .end = {12, 0}}, {}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.events);
    FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
    EXPECT_EQ(Depths(6), c.depths);
  }
}

TEST(BuildMonth, WhatIsNeverFiled) {
  Load({{.close = {1994, 9, 5}, .description = "closed before its date"},
        {.date = {1994, 8, 1}, .close = {1994, 8, 31}, .frequency = 2, .description = "closed in August"},
        {.kind = 2, .date = {1994, 9, 7}, .close = {1994, 9, 7}, .description = "active standard"}});
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  int filed = 0;
  for (int day = 1; day <= 31; ++day) filed += monthCalendar.dayCount[day];
  EXPECT_EQ(filed, 1);
  EXPECT_EQ(Rows(7), std::vector<int>{3});
}

TEST(BuildMonth, YearlyRulesStartFromTheEventDayEveryYear) {
  // 1 July 2001 is a Sunday: moved to the 2nd, and in 2002 back on the 1st.
  Load({{.date = {2000, 7, 1}, .close = {2099, 12, 31}, .frequency = 22}});
  FillMonthCalendar(eventTable, 2001, 7, monthCalendar);
  EXPECT_EQ(Rows(2), std::vector<int>{1});
  FillMonthCalendar(eventTable, 2002, 7, monthCalendar);
  EXPECT_EQ(Rows(1), std::vector<int>{1});
}

// The overlap check keeps its event's position in the saved cursors; a build between its
// steps must leave them as they were.
TEST(BuildMonth, LeavesTheSavedCursorsAlone) {
  Load({{.date = {1994, 8, 20}, .close = {1994, 10, 1}, .frequency = 2},
        {.date = {1994, 9, 6}, .close = {2099, 12, 31}, .frequency = 3}});
  RecurrenceCursor secondary = CursorOf(RecurrenceOf(2));
  const RecurrenceCursor primary = secondary;
  NextOccurrence(secondary);
  const RecurrenceCursor savedPrimary = primary, savedSecondary = secondary;
  FillMonthCalendar(eventTable, 1994, 9, monthCalendar);
  EXPECT_EQ(primary, savedPrimary);
  EXPECT_EQ(secondary, savedSecondary);
  EXPECT_EQ(Rows(13), (std::vector<int>{1, 2}));
}

TEST(BuildMonth, TheScreenBuildTakesDateSlotOne) {
  harness::Headless run;
  Load({{}});
  DateSlot(1) = {1994, 9, 20};
  BuildMonthCalendar();
  EXPECT_EQ(monthCalendar.month, 9);
  EXPECT_EQ(Rows(6), std::vector<int>{1});
  EXPECT_EQ(run.Screen().Text(30, 12, 21), "Building Calendar....");
}

TEST(BuildMonth, ValuesOutsideTheirRangesYieldNothingAnywhere) {
  ASSERT_EQ(ParseEventLines(LinesOf(std::string(VESPRA_SOURCE_DIR) + "/tests/fixtures/events_out_of_range.EVT")).check,
            EventsFileCheck::kUsable);
  int filed = 0;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      FillMonthCalendar(eventTable, year, month, monthCalendar);
      for (int day = 1; day <= 31; ++day) filed += monthCalendar.dayCount[day];
    }
  }
  EXPECT_EQ(filed, 1);  // only the good event, once
}

TEST(BuildMonth, TheShippedEventsInNovember2024AndSpring1994) {
  ASSERT_EQ(ParseEventLines(LinesOf(std::string(VESPRA_SOURCE_DIR) + "/data/VESPRA.EVT")).check,
            EventsFileCheck::kUsable);
  const auto descriptions = [](int day) {
    std::vector<std::string> texts;
    for (int row : Rows(day)) texts.push_back(TrimRight(DescriptionOf(row)));
    return texts;
  };
  FillMonthCalendar(eventTable, 2024, 11, monthCalendar);
  EXPECT_EQ(descriptions(3), std::vector<std::string>{"Daylight saving time ends"});
  EXPECT_EQ(descriptions(5), std::vector<std::string>{"Election Day"});
  EXPECT_EQ(descriptions(11), (std::vector<std::string>{"Veterans Day", "Veterans Day (observed)"}));
  EXPECT_EQ(descriptions(28), std::vector<std::string>{"Thanksgiving Day"});
  FillMonthCalendar(eventTable, 1994, 4, monthCalendar);
  EXPECT_EQ(descriptions(1), (std::vector<std::string>{"April Fools' Day", "Good Friday"}));
  EXPECT_EQ(descriptions(3), std::vector<std::string>{"Easter Sunday"});
  FillMonthCalendar(eventTable, 1994, 3, monthCalendar);
  EXPECT_EQ(descriptions(27), std::vector<std::string>{"Passover (first day)"});
}
