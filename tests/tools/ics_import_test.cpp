// vespra-ics import: a calendar's events added to a file as user events, each one rule where
// a rule gives exactly its dates, "Once" events otherwise, and every loss reported.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "harness/event_lines.h"
#include "tools/every_rule_file.h"
#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

constexpr const char* kBase =
    "1 1994  9  6 1994  9  6  0  1  0  1 Base                            1  5  0\r\n"
    "2 1994  1  1 2099 12 31  0  1  0  1 Standard                       13  8  0\r\n";

std::string Line(int kind, const char* date, const char* close, int sh, int sm, int eh, int em, const char* text,
                 int frequency, int category, int plus) {
  int y, m, d, cy, cm, cd;
  std::sscanf(date, "%d-%d-%d", &y, &m, &d);
  std::sscanf(close, "%d-%d-%d", &cy, &cm, &cd);
  const auto day = [](int year, int month, int dayOf) {
    return CalendarDate{static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(dayOf)};
  };
  const auto at = [](int hour, int minute) {
    return ClockTime{static_cast<uint8_t>(hour), static_cast<uint8_t>(minute)};
  };
  return harness::EventFileLine({.kind = kind, .date = day(y, m, d), .close = day(cy, cm, cd), .start = at(sh, sm),
                                 .end = at(eh, em), .frequency = frequency, .description = text,
                                 .plusDays = plus, .category = category});
}

// The unfolded lines of a calendar, VEVENT by VEVENT.
std::string Unfolded(std::string ics) {
  for (size_t at; (at = ics.find("\r\n ")) != std::string::npos;) ics.erase(at, 3);
  return ics;
}

std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// Export and import again: every event comes back as the line it was, as a user event (a
// day without a time is read back as 00:01, the loader's other way of saying it).
TEST(IcsImport, TheExportComesBackLineForLine) {
  const std::string path = tooltest::TempPath("every_rule.EVT"), ics = tooltest::TempPath("every_rule.ics"),
                    target = tooltest::TempPath("target.EVT");
  tooltest::Spit(path, tooltest::EveryRuleFile());
  tooltest::Spit(target, kBase);
  ASSERT_EQ(RunTool("ics", "export '" + path + "' -o '" + ics + "'").exitCode, 0);
  const Outcome run = RunTool("ics", "import '" + ics + "' '" + target + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> expected = {tooltest::Split(kBase, '\n')[0] + "\n"};
  for (std::string line : tooltest::EveryRuleLines()) {
    const std::string name = line.substr(36, 30);
    if (tooltest::Slurp(ics).find("SUMMARY:" + name.substr(0, name.find_last_not_of(' ') + 1) + "\r\n") == std::string::npos)
      continue;  // an event that never occurs is not exported
    line[0] = '1';
    if (line.substr(23, 13) == "  0  0  0  0 ") line.replace(23, 13, "  0  1  0  1 ");  // no time, as a day is read
    expected.push_back(line + "\r\n");
  }
  expected.push_back(tooltest::Split(kBase, '\n')[1] + "\n");
  std::string file;
  for (const std::string& line : expected) file += line;
  EXPECT_EQ(tooltest::Slurp(target), file);
  EXPECT_EQ(run.out, "vespra-ics: " + std::to_string(expected.size() - 2) + " of the " + std::to_string(expected.size() - 2) +
                         " events of " + ics + " added to " + target + " in " + std::to_string(expected.size() - 2) + " rows\n");
}

// Without the lines only this program reads, the RRULEs alone map back onto the rules: one
// row each, on the same days.
TEST(IcsImport, RrulesMapBackOntoTheRules) {
  const std::string path = tooltest::TempPath("every_rule.EVT"), target = tooltest::TempPath("target.EVT"),
                    ics = tooltest::TempPath("rrules.ics");
  tooltest::Spit(path, tooltest::EveryRuleFile());
  tooltest::Spit(target, kBase);
  const std::string exported = Unfolded(RunTool("ics", "export '" + path + "'").out);
  std::string events;
  int withRules = 0;
  for (size_t at = exported.find("BEGIN:VEVENT"); at != std::string::npos; at = exported.find("BEGIN:VEVENT", at + 1)) {
    const std::string event = exported.substr(at, exported.find("END:VEVENT", at) + 12 - at);
    if (event.find("\r\nRRULE:") == std::string::npos) continue;
    // plus days after a 4th weekday: the checks refuse that rule, so these come date by date
    if (event.find("SUMMARY:F17 2000-02-28 +0") == std::string::npos && event.find("SUMMARY:F17 2000-02-28") != std::string::npos)
      continue;
    ++withRules;
    for (const std::string& line : tooltest::Split(event, '\n'))
      if (!line.starts_with("X-VESPRA")) events += line + "\n";
  }
  ASSERT_GT(withRules, 150);
  tooltest::Spit(ics, Calendar(events));
  const Outcome run = RunTool("ics", "import '" + ics + "' '" + target + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(" in " + std::to_string(withRules) + " rows"), std::string::npos) << run.out;
  std::map<std::string, std::set<std::string>> before = tooltest::AgendaDays(path, "1980-01 2021-12");
  const std::map<std::string, std::set<std::string>> after = tooltest::AgendaDays(target, "1980-01 2021-12");
  for (const auto& [description, days] : after) {
    if (description == "Base" || description == "Standard") continue;
    EXPECT_EQ(days, before[description]) << description;
  }
}

TEST(IcsImport, AHandWrittenCalendar) {
  const std::string target = tooltest::TempPath("target.EVT"), ics = tooltest::TempPath("hand.ics");
  tooltest::Spit(target, kBase);
  tooltest::Spit(ics, Calendar(
      "BEGIN:VEVENT\r\nUID:weekly@test\r\nDTSTART:20210104T090000\r\nDTEND:20210104T100000\r\n"
      "RRULE:FREQ=WEEKLY;UNTIL=20210301T090000\r\nEXDATE:20210118T090000\r\nSUMMARY:Weekly with a gap\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:monthly@test\r\nDTSTART;VALUE=DATE:20210131\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=5\r\n"
      "SUMMARY:Month end\r\nCATEGORIES:Financial\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:yearly@test\r\nDTSTART;VALUE=DATE:20211102\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8\r\nSUMMARY:Election day\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:lastfri@test\r\nDTSTART:20210129T170000\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n"
      "SUMMARY:Last Friday drinks\r\nCATEGORIES:Social Event\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:club@test\r\nDTSTART:20210209T180000\r\nDTEND:20210209T193000\r\n"
      "RRULE:FREQ=MONTHLY;BYDAY=2TU;UNTIL=20210601T000000\r\nSUMMARY:Club\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:club@test\r\nRECURRENCE-ID:20210413T180000\r\nDTSTART:20210415T180000\r\n"
      "DTEND:20210415T193000\r\nSUMMARY:Club (moved)\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:workday@test\r\nDTSTART;VALUE=DATE:20210129\r\n"
      "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=3\r\nSUMMARY:Last workday\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:texts@test\r\nDTSTART;VALUE=DATE:20210704\r\n"
      "SUMMARY:Picnic\\, games\\; caf\xC3\xA9\\nand a very long tail that is cut\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:cancel@test\r\nDTSTART;VALUE=DATE:20210705\r\nSTATUS:CANCELLED\r\nSUMMARY:Called off\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:early@test\r\nDTSTART;VALUE=DATE:17000101\r\nSUMMARY:Too early\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:trip@test\r\nDTSTART;VALUE=DATE:20210801\r\nDTEND;VALUE=DATE:20210804\r\n"
      "SUMMARY:Holiday trip\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:hourly@test\r\nDTSTART:20210901T230000\r\nRRULE:FREQ=HOURLY;COUNT=3\r\n"
      "SUMMARY:Hourly\r\nEND:VEVENT\r\n"));
  const Outcome run = RunTool("ics", "import '" + ics + "' '" + target + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string file = tooltest::Split(kBase, '\n')[0] + "\n";
  // the runs of a rule between its exceptions, each the rule with a close date
  file += Line(1, "2021-01-04", "2021-01-11", 9, 0, 10, 0, "Weekly with a gap", 3, 5, 0) + "\r\n";
  file += Line(1, "2021-01-25", "2021-03-01", 9, 0, 10, 0, "Weekly with a gap", 3, 5, 0) + "\r\n";
  file += Line(1, "2021-01-31", "2021-05-31", 0, 1, 0, 1, "Month end", 7, 29, 0) + "\r\n";
  file += Line(1, "2021-11-01", "2099-12-31", 0, 1, 0, 1, "Election day", 17, 5, 1) + "\r\n";
  file += Line(1, "2021-01-29", "2099-12-31", 17, 0, 17, 0, "Last Friday drinks", 12, 19, 0) + "\r\n";
  file += Line(1, "2021-02-09", "2021-03-09", 18, 0, 19, 30, "Club", 11, 5, 0) + "\r\n";
  file += Line(1, "2021-05-11", "2021-05-11", 18, 0, 19, 30, "Club", 1, 5, 0) + "\r\n";
  file += Line(1, "2021-04-15", "2021-04-15", 18, 0, 19, 30, "Club (moved)", 1, 5, 0) + "\r\n";
  for (const char* day : {"2021-01-29", "2021-02-26", "2021-03-31"})
    file += Line(1, day, day, 0, 1, 0, 1, "Last workday", 1, 5, 0) + "\r\n";
  file += Line(1, "2021-07-04", "2021-07-04", 0, 1, 0, 1, "Picnic, games; caf\x82 and a very", 1, 5, 0) + "\r\n";
  file += Line(1, "2021-08-01", "2021-08-03", 0, 1, 0, 1, "Holiday trip", 2, 5, 0) + "\r\n";
  file += Line(1, "2021-09-01", "2021-09-02", 23, 0, 23, 0, "Hourly", 2, 5, 0) + "\r\n";
  file += tooltest::Split(kBase, '\n')[1] + "\n";
  EXPECT_EQ(tooltest::Slurp(target), file);
  const std::string from = "vespra-ics: " + ics + ": ";
  EXPECT_EQ(run.err, from + "\"Weekly with a gap\" of 2021-01-04 has dates no one rule gives: taken as 2 events, each a rule over a run of them\n" +
                         from + "\"Club\" of 2021-02-09 has dates no one rule gives: taken as 2 events, 1 a rule over a run of them, 1 \"Once\"\n" +
                         from + "\"Last workday\" of 2021-01-29 has no rule of its own: taken as 3 \"Once\" events\n" +
                         from + "\"Picnic, games; caf\xC3\xA9\nand a very long tail that is cut\" of 2021-07-04 summary cut at 30 characters\n" +
                         from + "\"Called off\" of 2021-07-05 is cancelled, not taken\n" +
                         from + "\"Too early\" of 1700-01-01 starts outside 1800-2099, not taken\n" +
                         from + "\"Hourly\" of 2021-09-01 repeats within a day: each of its days taken once, at its start time\n");
  EXPECT_EQ(run.out, "vespra-ics: 10 of the 12 events of " + ics + " added to " + target + " in 14 rows\n");
}

TEST(IcsImport, RefusalsLeaveTheFileAsItWas) {
  const std::string target = tooltest::TempPath("target.EVT"), folder = tooltest::TempPath("folder");
  const std::string text = tooltest::TempPath("text.ics"), empty = tooltest::TempPath("empty.ics"),
                    bare = tooltest::TempPath("bare.ics");
  tooltest::Spit(target, kBase);
  tooltest::Spit(text, "Just some notes\r\n");
  tooltest::Spit(empty, "");
  tooltest::Spit(bare, "BEGIN:VEVENT\r\nDTSTART:20210101T090000\r\nSUMMARY:No calendar\r\nEND:VEVENT\r\n");
  std::filesystem::create_directories(folder);
  struct Case { std::string arguments; int exitCode; std::string err; };
  const Case cases[] = {
      {"import '" + text + "' '" + target + "'", 1, text + ": not an iCalendar file (it must begin with BEGIN:VCALENDAR)"},
      {"import '" + empty + "' '" + target + "'", 1, empty + ": not an iCalendar file (it must begin with BEGIN:VCALENDAR)"},
      {"import '" + bare + "' '" + target + "'", 1, bare + ": not an iCalendar file (it must begin with BEGIN:VCALENDAR)"},
      {"import '" + target + "' '" + target + "'", 1, target + ": not an iCalendar file (it must begin with BEGIN:VCALENDAR)"},
      {"import '" + folder + "' '" + target + "'", 1, folder + ": cannot be read (error 5)"},
      {"import '" + target + ".ics' '" + target + "'", 1, target + ".ics: cannot be read (error 2)"},
      {"import '" + bare + "' tests/NOWHERE/NEW.EVT", 1, "tests/NOWHERE/NEW.EVT: cannot be created: the folder tests/NOWHERE does not exist"},
      {"import '" + bare + "' CMakeLists.txt", 1, "CMakeLists.txt: Incompatible file format. (line 1)"},
      {"import '" + bare + "'", 2, "import: no events file given"},
      {"import", 2, "import: no calendar and events file given"},
      {"import -o x.ics '" + bare + "' '" + target + "'", 2, "-o: unknown option"},
      {"import '" + bare + "' '" + target + "' more", 2, "more: one argument too many"},
      {"import '" + bare + "' '" + target + "' --tz Nowhere/Zone", 2,
       "Nowhere/Zone: not a time zone of the zone database (an IANA name such as Europe/Berlin)"},
      {"import '" + bare + "' '" + target + "' --tz", 2, "--tz: needs a value"},
      {"export", 2, "export: no events file given"},
      {"export '" + target + "' -o", 2, "-o: needs a value"},
      {"export '" + target + "' -x out.ics", 2, "-x: unknown option"},
      {"send '" + target + "'", 2, "send: not a command (export or import)"},
      {"", 2, "no command given (export or import)"},
  };
  // a bad argument is named, then the usage of both commands follows, as --help begins
  const std::string usage = "usage: vespra-ics export FILE.EVT [-o OUT.ics]\n"
                            "       vespra-ics import IN.ics FILE.EVT [--tz ZONE]\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = RunTool("ics", c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, "vespra-ics: " + c.err + "\n" + (c.exitCode == 2 ? usage : ""));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tooltest::Slurp(target), kBase);
  }
  for (const char* help : {"--help", "export --help", "import x.ics --help"}) {
    SCOPED_TRACE(help);
    const Outcome run = RunTool("ics", help);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with(usage)) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// A calendar that adds nothing leaves a file of standard events alone as it was read.
TEST(IcsImport, NothingTakenLeavesAFileOfStandardEventsAlone) {
  const std::string target = tooltest::TempPath("target.EVT"), ics = tooltest::TempPath("cancelled.ics");
  const std::string standard = tooltest::Split(kBase, '\n')[1] + "\n";
  tooltest::Spit(target, standard);
  tooltest::Spit(ics, Calendar("BEGIN:VEVENT\r\nUID:off@test\r\nDTSTART;VALUE=DATE:20210705\r\nSTATUS:CANCELLED\r\n"
                               "SUMMARY:Called off\r\nEND:VEVENT\r\n"));
  const Outcome run = RunTool("ics", "import '" + ics + "' '" + target + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "vespra-ics: " + ics + ": \"Called off\" of 2021-07-05 is cancelled, not taken\n");
  EXPECT_EQ(tooltest::Slurp(target), standard);
}

// The table holds 500 events: what does not fit is reported, date by date or event by event.
TEST(IcsImport, AFullTableTakesWhatFits) {
  const std::string target = tooltest::TempPath("target.EVT"), ics = tooltest::TempPath("many.ics");
  std::string file;
  for (int i = 0; i < 496; ++i) file += Line(1, "1994-09-06", "1994-09-06", 0, 1, 0, 1, "Filler", 1, 5, 0) + "\r\n";
  file += tooltest::Split(kBase, '\n')[1] + "\n";
  tooltest::Spit(target, file);
  tooltest::Spit(ics, Calendar(
      "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART;VALUE=DATE:20210104\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
      "EXDATE;VALUE=DATE:20210111\r\nSUMMARY:Gap\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTART;VALUE=DATE:20210105\r\nSUMMARY:One\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:c@test\r\nDTSTART;VALUE=DATE:20210106\r\nSUMMARY:Two\r\nEND:VEVENT\r\n"));
  const Outcome run = RunTool("ics", "import '" + ics + "' '" + target + "'");
  ASSERT_EQ(run.exitCode, 0);
  const std::string from = "vespra-ics: " + ics + ": ";
  EXPECT_EQ(run.err, from + "\"Gap\" of 2021-01-04 has dates no one rule gives: taken as 2 events, 1 a rule over a run of them, 1 \"Once\"\n" +
                         from + "\"Two\" of 2021-01-06 not taken: the file is full (500 events)\n");
  EXPECT_EQ(tooltest::Split(tooltest::Slurp(target), '\n').size(), 500u);
  // room for one row of the two the gap needs: the dates that do not fit are named
  file = "";
  for (int i = 0; i < 498; ++i) file += Line(1, "1994-09-06", "1994-09-06", 0, 1, 0, 1, "Filler", 1, 5, 0) + "\r\n";  // one row free
  tooltest::Spit(target, file + tooltest::Split(kBase, '\n')[1] + "\n");
  const Outcome gap = RunTool("ics", "import '" + ics + "' '" + target + "'");
  EXPECT_NE(gap.err.find(from + "\"Gap\" of 2021-01-04 the file is full (500 events): 2 of its 3 dates not taken, from 2021-01-18 on\n"),
            std::string::npos) << gap.err;
}

}  // namespace
#endif
