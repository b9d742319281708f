// vespra-ics import in local time: times with a TZID or in UTC become the local time of the
// machine's zone or of --tz at each instance's own date, exception dates match the instant
// they name, an RDATE keeps its own time, and a VTIMEZONE of the file is honoured.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "harness/time_bound.h"
#include "tools/import_agenda.h"

namespace {

using tooltest::ImportAndList;
using Lines = std::vector<std::string>;

// A New York meeting seen from Berlin: the United States change their clocks on 14 March 2021,
// Europe on 28 March, so for two weeks it is an hour earlier there.
constexpr const char* kNewYorkWeekly =
    "BEGIN:VEVENT\r\nUID:ny@test\r\nDTSTART;TZID=America/New_York:20210301T090000\r\n"
    "DTEND;TZID=America/New_York:20210301T100000\r\nRRULE:FREQ=WEEKLY;UNTIL=20210405T130000Z\r\n"
    "SUMMARY:NY weekly\r\nEND:VEVENT\r\n";
const Lines kNewYorkFromBerlin = {
    "2021-03-01 15:00-16:00 NY weekly", "2021-03-08 15:00-16:00 NY weekly", "2021-03-15 14:00-15:00 NY weekly",
    "2021-03-22 14:00-15:00 NY weekly", "2021-03-29 15:00-16:00 NY weekly", "2021-04-05 15:00-16:00 NY weekly"};

TEST(IcsZones, AZonedSeriesAcrossADaylightSavingChangeTakesEachWeeksLocalTime) {
  const tooltest::Imported imported = ImportAndList(kNewYorkWeekly, "--tz Europe/Berlin", "2021-03 2021-04");
  ASSERT_EQ(imported.run.exitCode, 0) << imported.run.err;
  EXPECT_EQ(imported.listed, kNewYorkFromBerlin);
  const std::string name = "vespra-ics: " + tooltest::TempPath("in.ics") + ": \"NY weekly\" of 2021-03-01 ";
  EXPECT_EQ(imported.run.err, name + "has its times in America/New_York: taken in the local time of Europe/Berlin\n" +
                                  name + "has dates no one rule gives: taken as 3 events, each a rule over a run of them\n");
  // the runs are rules: the weeks of one local time share a row
  EXPECT_NE(imported.file.find("1 2021  3 15 2021  3 22 14  0 15  0 NY weekly"), std::string::npos) << imported.file;
  // the same in its own zone: one rule, no note
  const tooltest::Imported home = ImportAndList(kNewYorkWeekly, "--tz America/New_York", "2021-03 2021-04");
  EXPECT_EQ(home.listed.size(), 6u);
  EXPECT_EQ(home.listed[2], "2021-03-15 09:00-10:00 NY weekly");
  EXPECT_EQ(home.run.err, "");
}

TEST(IcsZones, TheMachinesZoneIsTheLocalOneWithoutTz) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  setenv("TZ", "Europe/Berlin", 1);
  const tooltest::Imported imported = ImportAndList(kNewYorkWeekly, "", "2021-03 2021-04");
  if (before) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  EXPECT_EQ(imported.listed, kNewYorkFromBerlin);
}

// EXDATEs and RECURRENCE-IDs in UTC or in another zone name an instant: 2021-01-06 01:00 UTC is
// the evening of the 5th in New York, where the series is.
TEST(IcsZones, ExceptionDatesMatchTheInstantTheyName) {
  const std::string events =
      "BEGIN:VEVENT\r\nUID:call@test\r\nDTSTART;TZID=America/New_York:20210104T200000\r\n"
      "RRULE:FREQ=DAILY;COUNT=6\r\nEXDATE:20210106T010000Z\r\nEXDATE;TZID=Europe/Berlin:20210108T020000\r\n"
      "SUMMARY:Evening call\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:call@test\r\nRECURRENCE-ID:20210109T010000Z\r\n"
      "DTSTART;TZID=America/New_York:20210108T210000\r\nSUMMARY:Late call\r\nEND:VEVENT\r\n";
  struct Case { const char* zone; Lines listed; };
  const Case cases[] = {
      {"America/New_York", {"2021-01-04 20:00 Evening call", "2021-01-06 20:00 Evening call",
                            "2021-01-08 21:00 Late call", "2021-01-09 20:00 Evening call"}},
      // seen from Berlin each instance falls on the next day
      {"Europe/Berlin", {"2021-01-05 02:00 Evening call", "2021-01-07 02:00 Evening call",
                         "2021-01-09 03:00 Late call", "2021-01-10 02:00 Evening call"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const tooltest::Imported imported = ImportAndList(events, std::string("--tz ") + c.zone, "2021-01");
    ASSERT_EQ(imported.run.exitCode, 0) << imported.run.err;
    EXPECT_EQ(imported.listed, c.listed);
  }
}

TEST(IcsZones, AnRdateKeepsItsOwnTimeAndZone) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:talks@test\r\nDTSTART;TZID=Europe/Berlin:20210301T090000\r\n"
      "RDATE;TZID=Europe/Berlin:20210302T150000\r\nRDATE:20210303T120000Z\r\n"
      "RDATE;TZID=America/New_York:20210304T080000\r\nSUMMARY:Talks\r\nEND:VEVENT\r\n",
      "--tz Europe/Berlin", "2021-03");
  EXPECT_EQ(imported.listed, (Lines{"2021-03-01 09:00 Talks", "2021-03-02 15:00 Talks",
                                    "2021-03-03 13:00 Talks", "2021-03-04 14:00 Talks"}));
  EXPECT_NE(imported.run.err.find("has its times in America/New_York and UTC: taken in the local time of Europe/Berlin"),
            std::string::npos) << imported.run.err;
}

// A zone the file defines for itself, under a name no zone database holds.
TEST(IcsZones, AVtimezoneOfTheFileIsHonoured) {
  const std::string ics = tooltest::TempPath("in.ics"), target = tooltest::TempPath("target.EVT");
  tooltest::Spit(ics,
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                 "BEGIN:VTIMEZONE\r\nTZID:Office Time\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                 "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                 "BEGIN:VEVENT\r\nUID:office@test\r\nDTSTART;TZID=Office Time:20210301T120000\r\n"
                 "DTEND;TZID=Office Time:20210301T130000\r\nSUMMARY:Office lunch\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  tooltest::Spit(target, tooltest::kImportBase);
  const tooltest::Outcome run = tooltest::RunTool("ics", "import '" + ics + "' '" + target + "' --tz UTC");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(tooltest::Slurp(target).find("1 2021  3  1 2021  3  1  9  0 10  0 Office lunch"), std::string::npos)
      << tooltest::Slurp(target);
}

// A series in another zone with an exception is taken day by day: past a bound on those days
// for the whole import (200,000 and 2,000 for each event), what is left is reported, and the
// import stays within a second per thousand events, with a start-up and a loaded machine's
// worth beside (the bound of 3,000,000 days it had before took 0.7 s).
TEST(IcsZones, ManySeriesTakenDayByDayStayWithinASecondPerThousandEvents) {
  std::string events;
  for (int i = 0; i < 60; ++i)
    events += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@test\r\nDTSTART;TZID=Asia/Tokyo:18000101T090000\r\n"
              "RRULE:FREQ=DAILY\r\nEXDATE;TZID=Asia/Tokyo:20200101T090000\r\nSUMMARY:Tokyo " + std::to_string(i) +
              "\r\nEND:VEVENT\r\n";
  const auto began = std::chrono::steady_clock::now();
  const tooltest::Imported imported = ImportAndList(events, "--tz Asia/Kolkata", "2021-01");
  EXPECT_LT(std::chrono::steady_clock::now() - began, harness::TimeBound(std::chrono::milliseconds(300)));
  ASSERT_EQ(imported.run.exitCode, 0);
  EXPECT_NE(imported.run.err.find("not taken: the import took 320000 dates one by one already"), std::string::npos);
  // Tokyo's 09:00 is 05:30 in India since 1945
  EXPECT_NE(imported.file.find("1 2020  1  2 2099 12 31  5 30  5 30 Tokyo 0 "), std::string::npos);
}

}  // namespace
#endif
