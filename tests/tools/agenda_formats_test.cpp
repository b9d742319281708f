// The agenda's options and record formats: a range of days, TSV and JSON for scripts.

#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "tools/tool_run.h"

namespace {

using tooltest::Json;
using tooltest::Outcome;
using tooltest::RunTool;

constexpr const char* kFile = "tests/fixtures/events_agenda.EVT";
constexpr const char* kEnd = "\r\n     *** end of list ***\r\n";

// The days of a month list by their headings, "\r\n --- Tue. Sep  6, 1994 --- \r\n..." each.
std::vector<std::string> DaysOf(const std::string& list) {
  std::vector<std::string> days;
  for (size_t at = list.find("\r\n --- "); at != std::string::npos;) {
    const size_t next = list.find("\r\n --- ", at + 2);
    const size_t end = std::min(next, list.find(kEnd, at));
    days.push_back(list.substr(at, end - at));
    at = next;
  }
  return days;
}

TEST(AgendaOptions, DaysFromADateGiveThoseDaysOfTheMonthLists) {
  const std::string months = harness::Fixture("agenda_1994-09_1994-10.txt");
  std::vector<std::string> days = DaysOf(months);
  ASSERT_GE(days.size(), 4u);
  struct Case { const char* from; int days; std::vector<std::string> headings; };
  const Case cases[] = {
      {"1994-09-06", 1, {"Tue. Sep  6, 1994"}},
      {"1994-09-05", 3, {"Tue. Sep  6, 1994"}},
      {"1994-09-07", 1, {}},  // a day without events: the end of the list alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const Outcome run = RunTool("agenda", std::string(kFile) + " --from " + c.from + " --days " + std::to_string(c.days));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    for (const std::string& heading : c.headings)
      for (const std::string& day : days)
        if (day.find(heading) != std::string::npos) expected += day;
    EXPECT_EQ(run.out, expected + kEnd);
  }
  // Across the turn of the month, in one list: every day of both months' lists, as they were.
  const Outcome both = RunTool("agenda", std::string("--days 61 --from 1994-09-01 ") + kFile);
  std::string all;
  for (const std::string& day : days) all += day;
  EXPECT_EQ(both.out, all + kEnd);
  const Outcome today = RunTool("agenda", "data/VESPRA.EVT --days 7");
  EXPECT_EQ(today.exitCode, 0);
  EXPECT_TRUE(today.out.ends_with(kEnd));
}

TEST(AgendaOptions, HelpAndBadOptions) {
  const Outcome help = RunTool("agenda", "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--days N [--from YYYY-MM-DD] [--format text|tsv|json]"), std::string::npos);
  EXPECT_EQ(help.err, "");
  // --help anywhere, as getopt_long reads it: the help and nothing else
  EXPECT_EQ(RunTool("agenda", std::string(kFile) + " --days 2 --help").out, help.out);
  const std::string usage = help.out.substr(0, help.out.find('\n', help.out.find('\n') + 1) + 1);
  struct Case { const char* arguments; const char* complaint; };
  const Case cases[] = {
      {"--days 0", "--days 0: not a number of days from 1 to 999999"},
      {"--days x", "--days x: not a number of days from 1 to 999999"},
      {"--days=-3", "--days -3: not a number of days from 1 to 999999"},
      {"--days", "--days: needs a value"},
      {"--format xml", "--format xml: not text, tsv or json"},
      {"--format", "--format: needs a value"},
      {"--from 1994-02-30 --days 2", "--from 1994-02-30: not a day from 1800-01-01 to 2099-12-31 (YYYY-MM-DD)"},
      {"--from 1994-9-06", "--from 1994-9-06: not a day from 1800-01-01 to 2099-12-31 (YYYY-MM-DD)"},
      {"--days 3 1994-09", "1994-09: no months with --days or --from"},
      {"--bogus", "--bogus: unknown option"},
      {"--help=yes", "--help=yes: takes no value"},
      {"-x", "-x: unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = RunTool("agenda", std::string(kFile) + " " + c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vespra-agenda: " + std::string(c.complaint) + "\n" + usage);
    EXPECT_EQ(run.out, "");
  }
  // the getopt_long forms: a value after "=", options before and between the names
  const Outcome spaced = RunTool("agenda", std::string(kFile) + " --from 1994-09-06 --days 2 --format tsv");
  ASSERT_EQ(spaced.exitCode, 0) << spaced.err;
  EXPECT_NE(spaced.out.find("1994-09-06\t09:00\t11:00\tStaff meeting\t"), std::string::npos) << spaced.out;
  for (const std::string& arguments : {"--format=tsv --days=2 --from=1994-09-06 " + std::string(kFile),
                                      "--days=2 " + std::string(kFile) + " --format=tsv --from 1994-09-06"}) {
    SCOPED_TRACE(arguments);
    const Outcome run = RunTool("agenda", arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, spaced.out);
  }
  // The end of the calendar ends a range of days that would run past it.
  const Outcome last = RunTool("agenda", "data/VESPRA.EVT --from 2099-12-30 --days 400 --format tsv");
  EXPECT_EQ(last.exitCode, 0);
  EXPECT_NE(last.out.find("2099-12-31\t"), std::string::npos);
}

// The same occurrences in every format: one TSV line and one JSON object for each entry line
// of the month list, in its order.
TEST(AgendaFormats, TsvAndJsonHoldTheListsOccurrences) {
  const std::string range = std::string(kFile) + " 1994-09 1994-10";
  const Outcome text = RunTool("agenda", range);
  const Outcome tsv = RunTool("agenda", range + " --format tsv");
  const Outcome json = RunTool("agenda", "--format json " + range);
  ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const std::vector<std::string> lines = tooltest::Split(tsv.out, '\n');
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "date\tstart\tend\tdescription\tcategory\tcategory_name\tfrequency\tfrequency_name\trow\tkind");
  int entries = 0;
  for (const std::string& line : tooltest::Split(text.out, '\n')) entries += line.starts_with(std::string(20, ' '));
  EXPECT_EQ(static_cast<int>(lines.size()) - 1, entries);

  Json parsed;
  ASSERT_TRUE(tooltest::JsonReader(json.out).Parse(parsed)) << json.out;
  ASSERT_EQ(parsed.kind, Json::kArray);
  ASSERT_EQ(parsed.items.size(), lines.size() - 1);
  for (size_t i = 0; i < parsed.items.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    const std::vector<std::string> f = tooltest::Split(lines[i + 1], '\t');
    ASSERT_EQ(f.size(), 10u);
    const std::map<std::string, Json>& o = parsed.items[i].fields;
    EXPECT_EQ(o.at("date").text, f[0]);
    EXPECT_EQ(o.at("start").text, f[1]);
    EXPECT_EQ(o.at("end").text, f[2]);
    EXPECT_EQ(o.at("start").kind, f[1].empty() ? Json::kNull : Json::kString);
    EXPECT_EQ(o.at("description").text, f[3]);
    EXPECT_EQ(o.at("category").text, f[4]);
    EXPECT_EQ(o.at("categoryName").text, f[5]);
    EXPECT_EQ(o.at("frequency").text, f[6]);
    EXPECT_EQ(o.at("frequencyName").text, f[7]);
    EXPECT_EQ(o.at("row").text, f[8]);
    EXPECT_EQ(o.at("kind").text, f[9]);
  }
  // The first entries of the 6th, as the month list orders them.
  EXPECT_EQ(lines[1], "1994-09-06\t09:00\t11:00\tStaff meeting\t13\tMeeting\t1\tOnce\t2\tuser");
  EXPECT_EQ(lines[2], "1994-09-06\t09:30\t10:15\tDentist appointment with Dr\t4\tDoctor / Dentist\t1\tOnce\t1\tuser");
  EXPECT_NE(tsv.out.find("\t12:00\t\tLunch at the caf\xC3\xA9\t12\tLunch\t"), std::string::npos);  // an instant
  EXPECT_NE(tsv.out.find("\t\t\tPay the rent\t29"), std::string::npos);                              // no time
  EXPECT_NE(tsv.out.find("\t12\tEvery Month, last Mon.\t5\tuser\n"), std::string::npos);
}

// Any byte of a description gives valid JSON and one TSV line: each byte its glyph of the PC's
// character set in UTF-8 (the control range included, as the screen shows it), quotes and
// backslashes escaped.
TEST(AgendaFormats, EveryDescriptionByteStaysValid) {
  const std::string path = tooltest::TempPath("bytes.EVT");
  std::string description = "\"q\" \\ \t\x01\x1F\x7F \x82t\xE3 \x9B\xFE";
  description.resize(30, ' ');
  tooltest::Spit(path, "1 1994  9  6 1994  9  6  0  1  0  1 " + description + "  1  1  0\r\n" +
                           "2 1994  9  6 1994  9  6  0  1  0  1 Standard                        1  8  0\r\n");
  const Outcome json = RunTool("agenda", "'" + path + "' 1994-09 --format json");
  Json parsed;
  ASSERT_TRUE(tooltest::JsonReader(json.out).Parse(parsed)) << json.out;
  ASSERT_EQ(parsed.items.size(), 2u);
  const std::string glyphs = "\"q\" \\ \u25CB\u263A\u25BC\u2302 \u00E9t\u03C0 \u00A2\u25A0";
  EXPECT_EQ(parsed.items[0].fields.at("description").text, glyphs);
  EXPECT_EQ(parsed.items[1].fields.at("kind").text, "standard");
  const Outcome tsv = RunTool("agenda", "'" + path + "' 1994-09 --format tsv");
  const std::vector<std::string> lines = tooltest::Split(tsv.out, '\n');
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(tooltest::Split(lines[1], '\t')[3], "\"q\" \\\\ \u25CB\u263A\u25BC\u2302 \u00E9t\u03C0 \u00A2\u25A0");
  const Outcome empty = RunTool("agenda", "'" + path + "' 1994-10 --format json");
  EXPECT_EQ(empty.out, "[]\n");
}

// A description that begins with blanks keeps them: only the blanks that pad it are dropped.
TEST(AgendaFormats, LeadingBlanksOfADescriptionStay) {
  const std::string path = tooltest::TempPath("indented.EVT");
  tooltest::Spit(path, "1 1994  9  6 1994  9  6  0  1  0  1    Indented                     1  5  0\r\n"
                       "2 1994  9  6 1994  9  6  0  1  0  1 Standard                        1  8  0\r\n");
  const Outcome tsv = RunTool("agenda", "'" + path + "' 1994-09 --format tsv");
  EXPECT_NE(tsv.out.find("\t   Indented\t"), std::string::npos) << tsv.out;
  Json parsed;
  ASSERT_TRUE(tooltest::JsonReader(RunTool("agenda", "'" + path + "' 1994-09 --format json").out).Parse(parsed));
  ASSERT_EQ(parsed.items.size(), 2u);
  EXPECT_EQ(parsed.items[0].fields.at("description").text, "   Indented");
}

}  // namespace
