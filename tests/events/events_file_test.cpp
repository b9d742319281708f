#include <gtest/gtest.h>

#include <sstream>

#include "calendar/categories.h"
#include "events/events_file.h"
#include "files/current_file.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "toolkit/messages.h"
#include "toolkit/today.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

using namespace harness;

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Row(int kind, const char* description, int frequency = 13, int category = 5) {
  char line[80];
  std::snprintf(line, sizeof line, "%d 1994  9  6 2099 12 31  0  1  0  1 %-30s %2d %2d  0", kind,
                description, frequency, category);
  return line;
}

}  // namespace

TEST(EventsFile, WhatItWritesReadsBackByteForByte) {
  Headless run;
  const std::string bytes = Fixture("events_round_trip.EVT");
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
  ASSERT_EQ(eventTable.count, 6);
  for (int row = 1; row <= eventTable.count; ++row) EXPECT_EQ(EventLine(row), lines[row - 1]);

  platform::TextFileWriter file;
  ASSERT_EQ(file.Create("C:\\VESPRA\\SAVED.EVT"), platform::kDosOk);
  for (int row = 1; row <= eventTable.count; ++row) ASSERT_EQ(file.WriteLine(EventLine(row)), platform::kDosOk);
  ASSERT_EQ(file.Close(), platform::kDosOk);
  EXPECT_EQ(run.ReadFile("SAVED.EVT"), bytes);
}

TEST(EventsFile, FieldsAndDerivedColumns) {
  ASSERT_EQ(ParseEventLines(Lines(Fixture("events_round_trip.EVT"))).check, EventsFileCheck::kUsable);
  EXPECT_EQ(eventTable.firstUser, 1);
  EXPECT_EQ(eventTable.userCount, 4);
  EXPECT_EQ(eventTable.firstStandard, 5);
  EXPECT_EQ(DescriptionOf(2), "  12 leading blanks, digits 7 ");  // taken by position
  EXPECT_EQ(DescriptionOf(3)[3], '\x82');
  EXPECT_EQ(EventDateOf(1), (CalendarDate{1994, 9, 6}));
  EXPECT_EQ(eventTable.weekday[1], 3);
  EXPECT_EQ(eventTable.weekOfMonth[1], 1);
  EXPECT_EQ(eventTable.weekOfMonth[2], 5);  // a last weekday rule on the 4th Monday
  EXPECT_EQ(eventTable.weekOfMonth[3], 1);
  EXPECT_EQ(EventTimeText(1).longForm, " 9:30 am   - 10:15 am  ");
  EXPECT_EQ(DateRangeText(2), "Mon. Jan 24, 1994 - Thu. Dec 31, 2099");
  EXPECT_EQ(eventTable.kind[6], kInactiveStandard);
}

TEST(EventsFile, RefusalsAndTheLineThatCausedThem) {
  std::vector<std::string> full{Row(1, "Mine")};
  for (int i = 0; i < 499; ++i) full.push_back(Row(2, "Standard"));
  std::vector<std::string> tooMany = full;
  tooMany.push_back(Row(2, "One too many"));
  std::vector<std::string> withBlankLines = {Row(1, "Mine"), "", "   ", Row(2, "Standard")};
  std::string letter = Row(2, "Bad month");
  letter[8] = 'x';
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    EventsFileCheck check;
    int line;
  };
  const Case cases[] = {
      {"exactly 500 events", full, EventsFileCheck::kUsable, 0},
      {"501 events", tooMany, EventsFileCheck::kTooManyEvents, 501},
      {"blank lines between records", withBlankLines, EventsFileCheck::kUsable, 0},
      {"empty file", {}, EventsFileCheck::kNoUserEvents, 0},
      {"only standard events", {Row(2, "S")}, EventsFileCheck::kNoUserEvents, 0},
      {"only user events", {Row(1, "U"), Row(1, "V")}, EventsFileCheck::kNoStandardEvents, 0},
      {"standard first", {Row(2, "S"), Row(1, "U")}, EventsFileCheck::kMixedBlocks, 0},
      {"user after standard", {Row(1, "U"), Row(3, "S"), Row(1, "V")}, EventsFileCheck::kMixedBlocks, 0},
      {"a letter in the month", {Row(1, "U"), letter}, EventsFileCheck::kIncompatibleFormat, 2},
      {"line ends in the description", {Row(1, "U").substr(0, 50), Row(2, "S")},
       EventsFileCheck::kIncompatibleFormat, 1},
      {"a day too large for its column", {"1 1994  9 256 2099 12 31  0  1  0  1 " + std::string(30, 'x') + " 13  5  0"},
       EventsFileCheck::kIncompatibleFormat, 1},
      {"a year too large for its column", {"1 99999  9 6 2099 12 31  0  1  0  1 " + std::string(30, 'x') + " 13  5  0"},
       EventsFileCheck::kIncompatibleFormat, 1},
      {"a number glued to the separator", {Row(1, "U").replace(35, 1, "|"), Row(2, "S")},
       EventsFileCheck::kIncompatibleFormat, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EventsParseResult result = ParseEventLines(c.lines);
    EXPECT_EQ(result.check, c.check);
    EXPECT_EQ(result.line, c.line);
    if (c.check != EventsFileCheck::kUsable) {
      EXPECT_EQ(eventTable.count, 0);  // nothing is used
    }
  }
  EXPECT_EQ(CheckMessage(EventsFileCheck::kMixedBlocks), "   User and Standard Events are mixed.");
}

TEST(EventsFile, PesterEventsAreAlwaysToday) {
  Headless run;
  run.Backend().SetStartTime(platform::LocalTime{1994, 9, 6, 8, 0, 0, 0});
  ReadToday();
  ASSERT_EQ(ParseEventLines({Row(1, "Call the bank", 2, kPesterCategory), Row(2, "S")}).check,
            EventsFileCheck::kUsable);
  eventTable.eventYear[1] = 1990;
  eventTable.closeYear[1] = 1991;
  run.Backend().SetStartTime(platform::LocalTime{1994, 11, 8, 8, 0, 0, 0});
  ReadToday();
  RefreshPester(1);
  EXPECT_EQ(EventDateOf(1), (CalendarDate{1994, 11, 8}));
  EXPECT_EQ(CloseDateOf(1), (CalendarDate{1994, 11, 8}));
  EXPECT_EQ(eventTable.weekday[1], 3);
  EXPECT_EQ(eventTable.weekOfMonth[1], 2);
  EXPECT_EQ(eventTable.frequency[1], 2);  // the file's value, until the event is stored

  CopyRowToWorking(1);
  working.eventDate = {2001, 1, 1};
  working.plusDays = 3;
  StoreWorkingToRow(1);
  EXPECT_EQ(EventDateOf(1), (CalendarDate{1994, 11, 8}));
  EXPECT_EQ(eventTable.frequency[1], 1);
  EXPECT_EQ(eventTable.plusDays[1], 0);
}

TEST(EventsFile, RowsCopyThroughTheWorkingRecord) {
  ASSERT_EQ(ParseEventLines(Lines(Fixture("events_round_trip.EVT"))).check, EventsFileCheck::kUsable);
  const std::string third = EventLine(3);
  CopyRowToWorking(3);
  EXPECT_EQ(DateSlot(1), (CalendarDate{1994, 11, 7}));
  EXPECT_EQ(TimeSlot(2), (ClockTime{7, 0}));
  working.description = "Short";
  StoreWorkingToRow(1);
  EXPECT_EQ(DescriptionOf(1), "Short" + std::string(25, ' '));
  EXPECT_EQ(eventTable.plusDays[1], 1);
  CopyRow(3, 2);
  EXPECT_EQ(EventLine(2), third);
  EXPECT_EQ(eventTable.weekday[2], eventTable.weekday[3]);
}

TEST(EventsFile, ValuesOutsideTheirRangesLoadAndSaveUnchanged) {
  const std::vector<std::string> lines = Lines(Fixture("events_out_of_range.EVT"));
  ASSERT_EQ(ParseEventLines(lines).check, EventsFileCheck::kUsable);
  for (int row = 1; row <= eventTable.count; ++row) {
    SCOPED_TRACE(lines[row - 1]);
    EXPECT_EQ(EventLine(row), lines[row - 1]);
    EXPECT_EQ(EventTimeText(row).longForm.size(), 23u);
    EXPECT_EQ(DateRangeText(row).size(), 37u);
    EXPECT_EQ(CategoryText(eventTable.category[row]).size(), 30u);
    EXPECT_GE(eventTable.weekday[row], 1);
    EXPECT_LE(eventTable.weekday[row], 7);
    EXPECT_EQ(RecurrenceOf(row).inRange, row != 9 && row != 10 && row != 11);
  }
  EXPECT_EQ(DateRangeText(3), "Tue. ???  6, 1994 - Thu. Dec 31, 2099");
  EXPECT_EQ(EventTimeText(11).longForm, "??:??      - ??:??     ");
  EXPECT_EQ(CategorySymbol(99), '?');
}

TEST(ShownFileNameOf, LongPathsShowTheirDriveAndName) {
  EXPECT_EQ(ShownFileNameOf("C:\\VESPRA\\VESPRA.EVT"), "C:\\VESPRA\\VESPRA.EVT");
  const std::string exactly35 = "C:\\ABCDEFGHIJ\\KLMNOPQRST\\UVW\\AB.EVT";
  ASSERT_EQ(exactly35.size(), 35u);
  EXPECT_EQ(ShownFileNameOf(exactly35), exactly35);
  EXPECT_EQ(ShownFileNameOf("C:\\ABCDEFGHIJ\\KLMNOPQRST\\UVWXY\\AB.EVT"), "C:<dir>AB.EVT");
}

TEST(LoadEventsFile, ShowsTheFileAndARefusal) {
  Headless run;
  run.WriteFile("MIXED.EVT", Row(2, "S") + "\r\n" + Row(1, "U") + "\r\n");
  bool usable = true;
  run.Start([&] { usable = LoadEventsFile("C:\\VESPRA\\MIXED.EVT"); });
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 7, 41), "  Loading events from C:\\VESPRA\\MIXED.EVT");
  EXPECT_EQ(TrimRight(screen.Row(9)), "   User and Standard Events are mixed.");
  EXPECT_EQ(TrimRight(screen.Row(11)), "   Unusable file  ....    PRESS ANY KEY");
  EXPECT_FALSE(run.ExitCode().has_value());
  run.Keys({Enter});
  EXPECT_FALSE(usable);
  EXPECT_TRUE(messages.unusableFile);
}

TEST(LoadEventsFile, IncompatibleFormat) {
  Headless run;
  run.WriteFile("BAD.EVT", Row(1, "U").substr(0, 12) + "\r\n");
  bool usable = true;
  run.Start([&] { usable = LoadEventsFile("BAD.EVT"); });
  EXPECT_EQ(TrimRight(run.Screen().Row(9)), "   Incompatible file format.");
  run.Keys({Enter});
  EXPECT_FALSE(usable);
}

TEST(LoadEventsFile, AUsableFileAsksNothing) {
  Headless run;
  run.Install();
  bool usable = false;
  updateLog.adds = 3;
  run.Start([&] { usable = LoadEventsFile("C:\\VESPRA\\VESPRA.EVT"); });
  EXPECT_TRUE(run.ExitCode().has_value());  // no key is awaited
  EXPECT_TRUE(usable);
  EXPECT_FALSE(messages.unusableFile);
  EXPECT_EQ(updateLog.adds, 0);
  EXPECT_EQ(eventsFile.fullName, "C:\\VESPRA\\VESPRA.EVT");
}

TEST(LoadEventsFile, AFileThatCannotBeReadEndsWithItsErrorNumber) {
  Headless run;
  run.Start([] { (void)LoadEventsFile("C:\\VESPRA\\NOWHERE.EVT"); });
  EXPECT_EQ(TrimRight(run.Screen().Row(1)), "   Error 2 reading C:\\VESPRA\\NOWHERE.EVT");
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 2);
}
