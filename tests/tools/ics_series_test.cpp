// vespra-ics import of series: the covering of a series' days with rules and "Once" events,
// moved and re-sent instances, events over several days, rules by the minute, dates a line
// cannot hold and midnight, each checked by what vespra-agenda then lists.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "calendar/frequencies.h"
#include "harness/time_bound.h"
#include "lib/ics_series.h"
#include "tools/import_agenda.h"

namespace {

using namespace std::chrono;
using tooltest::ImportAndList;
using Lines = std::vector<std::string>;

CalendarDate DateOf(year_month_day day) {
  return {static_cast<int16_t>(static_cast<int>(day.year())), static_cast<uint8_t>(static_cast<unsigned>(day.month())),
          static_cast<uint8_t>(static_cast<unsigned>(day.day()))};
}

// Mondays from 2021-01-04, as <chrono> counts them, without those given.
std::vector<SeriesDay> Mondays(int count, std::vector<int> without = {}) {
  std::vector<SeriesDay> days;
  for (int week = 0; week < count; ++week)
    if (std::find(without.begin(), without.end(), week) == without.end())
      days.push_back({DateOf(year_month_day{sys_days{2021y / January / 4} + weeks(week)}), 0});
  return days;
}

TEST(IcsSeries, TheDaysOfARuleBetweenItsGapsAreEachARunOfThatRule) {
  const auto weekly = [](const CalendarDate& first) { return std::vector<RowRule>{{kEveryWeek, 0, first}}; };
  const CalendarDate end{2021, 2, 27};  // the close the file noted: no Monday after the last one
  struct Case { std::vector<SeriesDay> days; size_t room; std::vector<std::array<int, 3>> runs; size_t covered; };
  const Case cases[] = {
      {Mondays(8), 10, {{kEveryWeek, 20210104, 20210227}}, 8},
      {Mondays(8, {2}), 10, {{kEveryWeek, 20210104, 20210111}, {kEveryWeek, 20210125, 20210227}}, 7},
      // a day alone between two gaps is a "Once"
      {Mondays(8, {1, 3}), 10, {{kOnce, 20210104, 20210104}, {kOnce, 20210118, 20210118}, {kEveryWeek, 20210201, 20210227}}, 6},
      {Mondays(8, {2}), 1, {{kEveryWeek, 20210104, 20210111}}, 2},
  };
  for (const Case& c : cases) {
    const Covering covering = CoverDays(c.days, weekly, c.room, end);
    std::vector<std::array<int, 3>> runs;
    for (const CoveredRun& run : covering.runs)
      runs.push_back({run.rule.frequency, DateKeyOf(run.rule.eventDate), DateKeyOf(run.close)});
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(covering.covered, c.covered);
  }
  // a close the rule passes more days before: the run closes on its own last day
  EXPECT_EQ(DateKeyOf(CoverDays(Mondays(8), weekly, 10, {2099, 12, 31}).runs.at(0).close), 20210222);
  // days of another kind (another time of day) break a run
  std::vector<SeriesDay> days = Mondays(4);
  days[2].kind = 1;
  EXPECT_EQ(CoverDays(days, weekly, 10, {1800, 1, 1}).runs.size(), 3u);
}

TEST(IcsSeries, TheLastAndTheCountedDayOfARuleComeFromTheEnginesWalk) {
  CalendarDate last;
  ASSERT_TRUE(LastOccurrence({kMonthLastDay, 0, {2021, 1, 31}}, {2021, 5, 15}, last));
  EXPECT_EQ(DateKeyOf(last), 20210430);
  ASSERT_TRUE(CountedOccurrence({kEveryDay, 0, {1800, 1, 1}}, 100000, last));
  EXPECT_EQ(last, DateOf(year_month_day{sys_days{1800y / January / 1} + days(99999)}));
  EXPECT_FALSE(CountedOccurrence({kEveryDay, 0, {2099, 12, 1}}, 40, last));  // past 2099
  EXPECT_TRUE(NoOccurrenceBetween({kEveryWeek, 0, {2021, 1, 4}}, {2021, 1, 4}, {2021, 1, 10}));
  EXPECT_FALSE(NoOccurrenceBetween({kEveryWeek, 0, {2021, 1, 4}}, {2021, 1, 4}, {2021, 1, 11}));
}

TEST(IcsSeries, ThisAndFutureMovesThatInstanceAndEveryLaterOne) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTART:20210104T090000\r\nDTEND:20210104T100000\r\n"
      "RRULE:FREQ=WEEKLY;COUNT=5\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:standup@test\r\nRECURRENCE-ID;RANGE=THISANDFUTURE:20210118T090000\r\n"
      "DTSTART:20210119T140000\r\nDTEND:20210119T143000\r\nSUMMARY:Standup moved\r\nEND:VEVENT\r\n"
      // a plain override and a cancelled instance of another series keep working beside it
      "BEGIN:VEVENT\r\nUID:club@test\r\nDTSTART:20210105T180000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
      "SUMMARY:Club\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:club@test\r\nRECURRENCE-ID:20210112T180000\r\nSTATUS:CANCELLED\r\n"
      "DTSTART:20210112T180000\r\nSUMMARY:Club\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:lone@test\r\nRECURRENCE-ID:20210107T120000\r\nDTSTART:20210108T120000\r\n"
      "SUMMARY:Lone override\r\nEND:VEVENT\r\n",
      "--tz UTC", "2021-01 2021-02");
  ASSERT_EQ(imported.run.exitCode, 0) << imported.run.err;
  EXPECT_EQ(imported.listed, (Lines{"2021-01-04 09:00-10:00 Standup", "2021-01-05 18:00 Club",
                                    "2021-01-08 12:00 Lone override", "2021-01-11 09:00-10:00 Standup",
                                    "2021-01-19 14:00-14:30 Standup moved", "2021-01-19 18:00 Club",
                                    "2021-01-26 14:00-14:30 Standup moved", "2021-02-02 14:00-14:30 Standup moved"}));
}

// The count says which events came in: a series and each version applied to it, a plain
// override; not a cancelled instance, nor a version replaced by one sent later.
TEST(IcsSeries, TheCountTakesEveryVersionAppliedToItsSeries) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTART:20210104T090000\r\nRRULE:FREQ=WEEKLY;COUNT=5\r\n"
      "SUMMARY:Standup\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:standup@test\r\nRECURRENCE-ID;RANGE=THISANDFUTURE:20210118T090000\r\n"
      "DTSTART:20210119T140000\r\nSUMMARY:Standup moved\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:pair@test\r\nDTSTART:20210104T070000\r\nRRULE:FREQ=DAILY;COUNT=2\r\nSUMMARY:Pair\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:pair@test\r\nRECURRENCE-ID:20210105T070000\r\nDTSTART:20210105T080000\r\nSUMMARY:Later\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:club@test\r\nDTSTART:20210105T180000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Club\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:club@test\r\nRECURRENCE-ID:20210112T180000\r\nSTATUS:CANCELLED\r\n"
      "DTSTART:20210112T180000\r\nSUMMARY:Club\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:sent@test\r\nSEQUENCE:0\r\nDTSTART:20210106T120000\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:sent@test\r\nSEQUENCE:1\r\nDTSTART:20210107T120000\r\nSUMMARY:Lunch\r\nEND:VEVENT\r\n",
      "--tz UTC", "2021-01");
  ASSERT_EQ(imported.run.exitCode, 0) << imported.run.err;
  EXPECT_EQ(imported.listed, (Lines{"2021-01-04 07:00 Pair", "2021-01-04 09:00 Standup", "2021-01-05 08:00 Later",
                                    "2021-01-05 18:00 Club", "2021-01-07 12:00 Lunch", "2021-01-11 09:00 Standup",
                                    "2021-01-19 14:00 Standup moved", "2021-01-19 18:00 Club",
                                    "2021-01-26 14:00 Standup moved"}));
  EXPECT_NE(imported.run.out.find(" 6 of the 8 events "), std::string::npos) << imported.run.out;
}

// A moved version whose series the file lacks is the one instance it names.
TEST(IcsSeries, AThisAndFutureVersionWithoutItsSeriesIsItsOwnInstance) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:orphan@test\r\nRECURRENCE-ID;RANGE=THISANDFUTURE:20210118T090000\r\n"
      "DTSTART:20210119T140000\r\nSUMMARY:Orphan\r\nEND:VEVENT\r\n",
      "--tz UTC", "2021-01");
  EXPECT_EQ(imported.listed, Lines{"2021-01-19 14:00 Orphan"});
}

// A series whose every date an exception replaced came in through the exceptions.
TEST(IcsSeries, ASeriesReplacedByItsExceptionsIsNotReportedAsDateless) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:pair@test\r\nDTSTART:20210104T090000\r\nRRULE:FREQ=DAILY;COUNT=2\r\nSUMMARY:Pair\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:pair@test\r\nRECURRENCE-ID:20210104T090000\r\nDTSTART:20210104T100000\r\nSUMMARY:First\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:pair@test\r\nRECURRENCE-ID:20210105T090000\r\nDTSTART:20210105T110000\r\nSUMMARY:Second\r\nEND:VEVENT\r\n",
      "--tz UTC", "2021-01");
  EXPECT_EQ(imported.listed, (Lines{"2021-01-04 10:00 First", "2021-01-05 11:00 Second"}));
  EXPECT_EQ(imported.run.err, "");
}

TEST(IcsSeries, ARecurringEventOverSeveralDaysKeepsEveryDay) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:holidays@test\r\nDTSTART;VALUE=DATE:20201224\r\nDTEND;VALUE=DATE:20201228\r\n"
      "RRULE:FREQ=YEARLY\r\nSUMMARY:Holidays\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:thanks@test\r\nDTSTART;VALUE=DATE:20211125\r\nDTEND;VALUE=DATE:20211127\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\nSUMMARY:Thanksgiving\r\nEND:VEVENT\r\n",
      "", "2024-11 2024-12");
  EXPECT_EQ(imported.listed, (Lines{"2024-11-28 Thanksgiving", "2024-11-29 Thanksgiving", "2024-12-24 Holidays",
                                    "2024-12-25 Holidays", "2024-12-26 Holidays", "2024-12-27 Holidays"}));
  // with times: the first day at its start, the later ones without a time
  const tooltest::Imported timed = ImportAndList(
      "BEGIN:VEVENT\r\nUID:retreat@test\r\nDTSTART:20210310T090000\r\nDTEND:20210312T000000\r\n"
      "RRULE:FREQ=YEARLY;COUNT=3\r\nSUMMARY:Retreat\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:conference@test\r\nDTSTART:20230301T090000\r\nDTEND:20230303T170000\r\n"
      "SUMMARY:Conference\r\nEND:VEVENT\r\n",
      "", "2023-03");
  EXPECT_EQ(timed.listed, (Lines{"2023-03-01 09:00 Conference", "2023-03-02 Conference", "2023-03-03 Conference",
                                 "2023-03-10 09:00 Retreat", "2023-03-11 Retreat"}));
  // one rule a day: the Friday after Thanksgiving is its Thursday's rule with a plus day
  EXPECT_NE(imported.file.find("1 2021 11 25 2099 12 31  0  1  0  1 Thanksgiving                   17  5  1"),
            std::string::npos) << imported.file;
}

TEST(IcsSeries, AResentEventReplacesItsEarlierVersions) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:dentist@test\r\nSEQUENCE:0\r\nDTSTART:20210301T090000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:dentist@test\r\nSEQUENCE:2\r\nDTSTART:20210302T110000\r\nSUMMARY:Dentist, new time\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:dentist@test\r\nSEQUENCE:1\r\nDTSTART:20210303T110000\r\nSUMMARY:Dentist, old\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_EQ(imported.listed, Lines{"2021-03-02 11:00 Dentist, new time"});
  EXPECT_EQ(imported.run.out.find("1 of the 3 events"), std::string("vespra-ics: ").size()) << imported.run.out;
}

// Rules by the minute or the second come to their days at once: every day from the start,
// or as many as the import walks, reported.
TEST(IcsSeries, RulesWithinADayTakeTheirDaysInLessThanASecond) {
  struct Case { const char* rule; const char* close; };
  const Case cases[] = {{"FREQ=MINUTELY", "2099 12 31"}, {"FREQ=SECONDLY", "2099 12 31"},
                        {"FREQ=MINUTELY;COUNT=3000", "2021  3  3"}, {"FREQ=HOURLY;INTERVAL=20", "2099 12 31"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const auto began = steady_clock::now();
    const tooltest::Imported imported = ImportAndList(
        std::string("BEGIN:VEVENT\r\nUID:tick@test\r\nDTSTART:20210301T090000\r\nRRULE:") + c.rule +
            "\r\nSUMMARY:Ticker\r\nEND:VEVENT\r\n",
        "", "2021-03");
    EXPECT_LT(steady_clock::now() - began, harness::TimeBound(seconds(1)));
    EXPECT_NE(imported.file.find(std::string("1 2021  3  1 ") + c.close + "  9  0  9  0 Ticker"), std::string::npos)
        << imported.file;
  }
  // an instance taken out leaves the others of its day
  const tooltest::Imported gap = ImportAndList(
      "BEGIN:VEVENT\r\nUID:tick@test\r\nDTSTART:20210301T090000\r\nRRULE:FREQ=MINUTELY;COUNT=3000\r\n"
      "EXDATE:20210302T090000\r\nSUMMARY:Ticker\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_EQ(gap.listed, (Lines{"2021-03-01 09:00 Ticker", "2021-03-02 09:00 Ticker", "2021-03-03 09:00 Ticker"}));
  // with parts of its own the rule is walked, within a budget that is reported
  const auto began = steady_clock::now();
  const tooltest::Imported walked = ImportAndList(
      "BEGIN:VEVENT\r\nUID:tick@test\r\nDTSTART:20210301T090000\r\nRRULE:FREQ=MINUTELY;BYHOUR=9,10\r\n"
      "SUMMARY:Ticker\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_LT(steady_clock::now() - began, harness::TimeBound(seconds(1)));
  // 120 minutes a day: the 20001st step is the 81st minute of the 167th day, 10:20
  char cut[80];
  const year_month_day day{sys_days{2021y / March / 1} + days(20000 / 120)};
  std::snprintf(cut, sizeof cut, "its dates from %04d-%02u-%02u 10:20 on not taken", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  EXPECT_NE(walked.run.err.find(std::string("repeats more often than the import walks (20000 steps): ") + cut),
            std::string::npos) << walked.run.err;
}

TEST(IcsSeries, DatesAndTimesALineCannotHoldAreReportedAndNotStored) {
  struct Case { const char* start; const char* note; };
  const Case cases[] = {
      {"00010101T090000", "\"Bad\" of 0001-01-01 starts outside 1800-2099, not taken"},
      {"17991231", "\"Bad\" of 1799-12-31 starts outside 1800-2099, not taken"},
      {"20211301", "\"Bad\" of 2021-13-01 starts on 2021-13-01, a date or time that does not exist, not taken"},
      {"20210132", "\"Bad\" of 2021-01-32 starts on 2021-01-32, a date or time that does not exist, not taken"},
      {"20210230", "\"Bad\" of 2021-02-30 starts on 2021-02-30, a date or time that does not exist, not taken"},
      {"20210301T250000", "\"Bad\" of 2021-03-01 starts on 2021-03-01 25:00, a date or time that does not exist, not taken"},
      {"20210301T106000", "\"Bad\" of 2021-03-01 starts on 2021-03-01 10:60, a date or time that does not exist, not taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const std::string value = std::string(c.start).size() == 8 ? std::string(";VALUE=DATE:") + c.start : std::string(":") + c.start;
    const tooltest::Imported imported = ImportAndList(
        "BEGIN:VEVENT\r\nUID:bad@test\r\nDTSTART" + value + "\r\nSUMMARY:Bad\r\nEND:VEVENT\r\n", "", "2021-03");
    EXPECT_EQ(imported.file, tooltest::kImportBase);
    EXPECT_EQ(imported.run.err, "vespra-ics: " + tooltest::TempPath("in.ics") + ": " + c.note + "\n");
  }
  const tooltest::Imported rdate = ImportAndList(
      "BEGIN:VEVENT\r\nUID:bad@test\r\nDTSTART:20210301T090000\r\nRDATE:20210230T090000\r\nSUMMARY:Bad\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_EQ(rdate.listed, Lines{"2021-03-01 09:00 Bad"});
  EXPECT_NE(rdate.run.err.find("has an RDATE of 2021-02-30 09:00, a date or time that does not exist"), std::string::npos);
}

// An instant at 00:00 reads as a day without a time; it is written the program's way.
TEST(IcsSeries, MidnightTakesTheProgramsFormNamedOncePerFile) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART:20210301T000000\r\nSUMMARY:Instant\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTART:20210302T000000\r\nDTEND:20210302T013000\r\nSUMMARY:Late show\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_NE(imported.file.find("1 2021  3  1 2021  3  1  0  1  0  1 Instant"), std::string::npos) << imported.file;
  EXPECT_NE(imported.file.find("1 2021  3  2 2021  3  2  0  1  1 30 Late show"), std::string::npos) << imported.file;
  EXPECT_EQ(imported.run.err, "vespra-ics: " + tooltest::TempPath("in.ics") +
                                  ": 2 events start at 00:00: taken at 00:01, as the program writes midnight\n");
}

TEST(IcsSeries, AnRruleLibicalCannotReadIsReportedWithItsEvent) {
  const tooltest::Imported imported = ImportAndList(
      "BEGIN:VEVENT\r\nUID:odd@test\r\nDTSTART:20210301T090000\r\nRRULE:FREQ=FORTNIGHTLY\r\nSUMMARY:Odd\r\nEND:VEVENT\r\n",
      "", "2021-03");
  EXPECT_EQ(imported.listed, Lines{"2021-03-01 09:00 Odd"});
  EXPECT_NE(imported.run.err.find("\"Odd\" of 2021-03-01 has a line libical cannot read: Can't parse as RECUR value in RRULE"),
            std::string::npos) << imported.run.err;
}

// Series from 1800 or 2020 without end, plain or with an exception, decide their rule by its
// form: 600 of them fill the file at once.
TEST(IcsSeries, SeriesWithoutEndAreTakenWithoutWalkingTheirDays) {
  for (const char* exception : {"", "EXDATE:20200101T090000\r\n"}) {
    std::string events;
    for (int i = 0; i < 600; ++i)
      events += "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@test\r\nDTSTART:18000101T090000\r\nRRULE:FREQ=DAILY\r\n" +
                exception + "SUMMARY:Daily " + std::to_string(i) + "\r\nEND:VEVENT\r\n";
    const auto began = steady_clock::now();
    const tooltest::Imported imported = ImportAndList(events, "", "2099-12");
    EXPECT_LT(steady_clock::now() - began, harness::TimeBound(seconds(1)));
    EXPECT_NE(imported.file.find("1 1800  1  1 " + std::string(*exception ? "2019 12 31" : "2099 12 31") + "  9  0  9  0 Daily 0 "),
              std::string::npos);
  }
}

}  // namespace
#endif
