// The month build passes by the rows that cannot fall in its month, and a run of months
// carries each row's walk from one month into the next. Both must give, day by day, what a
// plain walk of every row gives for the month on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/calendar_build.h"
#include "files/program_table.h"
#include "harness/event_lines.h"
#include "tools/every_rule_file.h"
#include "tools/hard_mix_file.h"
#include "views/month_calendar.h"

namespace {

// The events files tried: every rule on dates that try it, the 500-event mix, the shipped
// file (observed days, every feast) and one of values outside their ranges; each ends with an
// inactive standard event, which no walk may file.
struct EventsFile {
  const char* name;
  std::vector<std::string> lines;
};

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(std::string(VESPRA_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

// Events that close on the 1st of a month and fall on it, one of each kind of rule.
std::vector<std::string> ClosingOnAFirstLines() {
  const harness::EventFields events[] = {
      {.date = {1994, 9, 1}, .close = {1994, 9, 1}, .frequency = 1},
      {.date = {1994, 8, 20}, .close = {1994, 9, 1}, .frequency = 2},
      {.date = {1994, 8, 25}, .close = {1994, 9, 1}, .frequency = 3},
      {.date = {1994, 1, 1}, .close = {1994, 6, 1}, .frequency = 6},
      {.date = {1990, 3, 1}, .close = {1995, 3, 1}, .frequency = 13},
      {.date = {1990, 3, 1}, .close = {1996, 3, 1}, .frequency = 14},
      {.date = {1990, 5, 2}, .close = {1998, 5, 1}, .frequency = 23},  // 2 May 1998 is a Saturday
      {.kind = 2, .date = {1980, 1, 1}, .close = {2018, 4, 1}, .frequency = 25},  // Easter 2018
  };
  std::vector<std::string> lines;
  for (const harness::EventFields& e : events) lines.push_back(harness::EventFileLine(e));
  return lines;
}

std::vector<EventsFile> EventsFiles() {
  std::vector<EventsFile> files = {{"every rule", tooltest::EveryRuleLines()},
                                   {"closing on a first", ClosingOnAFirstLines()},
                                   {"hard mix", tooltest::HardMixLines()},
                                   {"shipped", FileLines("data/VESPRA.EVT")},
                                   {"out of range", FileLines("tests/fixtures/events_out_of_range.EVT")}};
  for (EventsFile& file : files) {
    std::string inactive = file.lines.back();
    inactive[0] = '3';
    if (file.lines.size() == kMaxEvents) file.lines.pop_back();
    file.lines.push_back(inactive);
  }
  return files;
}

void Load(const EventsFile& file) {
  ASSERT_EQ(ParseEventLines(file.lines).check, EventsFileCheck::kUsable) << file.name;
}

// The rows filed under each day of the month by walking every active row through it, in row
// order, the first 50 of a day.
using DayRows = std::array<std::vector<int>, 32>;

DayRows PlainWalk(int year, int month) {
  DayRows filed;
  const int32_t start = DateKeyOf(year, month, 1), end = DateKeyOf(year, month, MonthLength(year, month));
  RecurrenceCursor cursor;
  for (int row = 1; row <= eventTable.count; ++row) {
    if (eventTable.kind[row] == kInactiveStandard) continue;
    StartOccurrences(cursor, row, {static_cast<int16_t>(year), static_cast<uint8_t>(month), 1}, end);
    CalendarDate date;
    while (NextInPeriod(cursor, start, end, date))
      if (filed[date.day].size() < kMaxPerDay) filed[date.day].push_back(row);
  }
  return filed;
}

// Each day's rows of the built month, in row order, against the plain walk's.
void ExpectPlainWalksRows(int year, int month, const char* file) {
  const DayRows expected = PlainWalk(year, month);
  for (int day = 1; day <= 31; ++day) {
    std::vector<int> rows(monthCalendar.dayEvents[day] + 1, monthCalendar.dayEvents[day] + 1 + monthCalendar.dayCount[day]);
    std::sort(rows.begin(), rows.end());
    if (rows == expected[day]) continue;
    ADD_FAILURE() << file << ": " << year << "-" << month << "-" << day << ": " << rows.size() << " rows filed, "
                  << expected[day].size() << " by the plain walk";
    return;
  }
}

// Every field of the month, as far as the month's days and their entries reach.
bool SameMonth(const MonthCalendar& a, const MonthCalendar& b) {
  if (a.year != b.year || a.month != b.month || a.firstWeekday != b.firstWeekday || a.monthLength != b.monthLength ||
      a.monthStartKey != b.monthStartKey || a.monthEndKey != b.monthEndKey)
    return false;
  for (int day = 1; day <= a.monthLength; ++day) {
    const int n = a.dayCount[day];
    if (n != b.dayCount[day] || a.timedCount[day] != b.timedCount[day] ||
        !std::equal(a.dayEvents[day] + 1, a.dayEvents[day] + 1 + n, b.dayEvents[day] + 1) ||
        !std::equal(a.overlapDepth[day] + 1, a.overlapDepth[day] + 1 + n, b.overlapDepth[day] + 1))
      return false;
  }
  return true;
}

CalendarDate Month(int year, int month) {
  return {static_cast<int16_t>(year), static_cast<uint8_t>(month), 1};
}

}  // namespace

TEST(MonthWalks, PassingByTheRowsThatCannotFallInTheMonthFilesWhatAPlainWalkFiles) {
  for (const EventsFile& file : EventsFiles()) {
    Load(file);
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      for (int month = 1; month <= 12; ++month) {
        FillMonthCalendar(eventTable, year, month, monthCalendar);
        ExpectPlainWalksRows(year, month, file.name);
        if (HasFailure()) return;
      }
    }
  }
}

// Runs over the whole calendar, over the 1990s and from the middle of one year to another:
// each month of the run is the month built on its own.
TEST(MonthWalks, ARunOfMonthsBuildsEachMonthAsItsOwnBuildDoes) {
  const CalendarDate runs[][2] = {{Month(kFirstYear, 1), Month(kLastYear, 12)},
                                  {Month(1990, 1), Month(1999, 12)},
                                  {Month(1994, 9), Month(1996, 3)},
                                  {Month(2099, 6), Month(2099, 6)}};
  for (const EventsFile& file : EventsFiles()) {
    Load(file);
    for (const auto& [first, last] : runs) {
      MonthRun run = StartMonthRun(eventTable, first, last);
      for (int year = first.year, month = first.month; DateKeyOf(year, month, 1) <= DateKeyOf(last);
           year += month / 12, month = month % 12 + 1) {
        FillMonthCalendar(eventTable, year, month, monthCalendar);
        const MonthCalendar own = monthCalendar;
        FillNextMonth(eventTable, run, monthCalendar);
        if (!SameMonth(monthCalendar, own)) {
          ADD_FAILURE() << file.name << ": " << year << "-" << month << " of the run from " << first.year << "-"
                        << int(first.month) << " differs from its own build";
          return;
        }
      }
    }
  }
}
