// vespra-ics export: the file a calendar client reads, expanded by libical, gives exactly the
// occurrences the agenda prints, for every rule.

#ifdef VESPRA_HAVE_LIBICAL  // built with vespra-ics only
#include <libical/ical.h>

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>

#include "tools/every_rule_file.h"
#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

using Dates = std::set<std::string>;  // "1994-09-06"

std::string IsoOfTime(time_t t) {
  tm parts{};
  gmtime_r(&t, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

icaltimetype Day(int year, int month, int day) {
  icaltimetype t = icaltime_null_time();
  t.year = year, t.month = month, t.day = day;
  return t;
}

// Every event's days in 1980-2021, by its summary, as libical's own expansion gives them.
std::map<std::string, Dates> ExpandedByLibical(const std::string& ics) {
  std::map<std::string, Dates> days;
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  EXPECT_NE(calendar, nullptr);
  if (!calendar) return days;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Dates& dates = days[icalcomponent_get_summary(e)];
    icalcomponent_foreach_recurrence(
        e, Day(1980, 1, 1), Day(2022, 1, 1),
        [](icalcomponent*, icaltime_span* span, void* data) {
          // the expansion also gives an event of 31 December 1979 that ends at midnight
          if (IsoOfTime(span->start) >= "1980-01-01") static_cast<Dates*>(data)->insert(IsoOfTime(span->start));
        },
        &dates);
  }
  icalcomponent_free(calendar);
  return days;
}

// No day of the file holds the 50 events at which a day's list stops.
void ExpectNoFullDay(const std::string& path) {
  std::map<std::string, int> perDay;
  for (const std::string& line : tooltest::Split(RunTool("agenda", "'" + path + "' 1980-01 2021-12 --format tsv").out, '\n'))
    ++perDay[line.substr(0, 10)];
  for (const auto& [day, count] : perDay) EXPECT_LT(count, 50) << day;
}

class IcsExport : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("TZ", "UTC", 1); }  // the spans of floating times, read back as days
};

TEST_F(IcsExport, LibicalExpandsEveryRuleToTheAgendasDays) {
  const std::string path = tooltest::TempPath("every_rule.EVT"), out = tooltest::TempPath("every_rule.ics");
  tooltest::Spit(path, tooltest::EveryRuleFile());
  const Outcome run = RunTool("ics", "export '" + path + "' -o '" + out + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  ExpectNoFullDay(path);
  const std::map<std::string, Dates> agenda = tooltest::AgendaDays(path, "1980-01 2021-12");
  const std::map<std::string, Dates> expanded = ExpandedByLibical(tooltest::Slurp(out));
  std::set<int> rulesSeen;
  for (const auto& [summary, dates] : agenda) {
    SCOPED_TRACE(summary);
    ASSERT_TRUE(expanded.count(summary));
    EXPECT_EQ(expanded.at(summary), dates);
    rulesSeen.insert(std::stoi(summary.substr(1)));
  }
  for (const auto& [summary, dates] : expanded)
    EXPECT_TRUE(dates.empty() || agenda.count(summary)) << summary << " has days the agenda does not list";
  EXPECT_EQ(rulesSeen.size(), 38u);
}

// The rule as an RRULE where one says it, the dates as RDATEs otherwise; the times floating,
// a day without a time a DATE; the texts escaped and read back whole.
TEST_F(IcsExport, RrulesDatesAndTexts) {
  const std::string path = tooltest::TempPath("texts.EVT");
  tooltest::Spit(path,
                 "1 1994  9  6 1994  9  6  9 30 10 15 Tea, cake; caf\x82 \x0E \\ ok         1 12  0\r\n"
                 "1 1994 11  7 2099 12 31  0  1  0  1 Day after 1st Mon              17 29  1\r\n"
                 "1 1994  1 31 2010 12 31 18  0 18  0 Last Monday                    12  3  0\r\n"
                 "2 1994  4  3 2099 12 31  0  1  0  1 Easter                         25  6  0\r\n"
                 "3 1994  1  1 2099 12 31  0  1  0  1 Inactive                       13  6  0\r\n"
                 "2 1994  4  3 1994  4  2  0  1  0  1 Never                           1  6  0\r\n");
  const Outcome run = RunTool("ics", "export '" + path + "'");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "vespra-ics: " + path + ": row 6 (Never): never occurs, left out\n");
  std::string ics = run.out;  // unfolded: libical folds its lines at 75 octets
  for (size_t at; (at = ics.find("\r\n ")) != std::string::npos;) ics.erase(at, 3);
  for (const char* line : {"DTSTART:19940906T093000\r\n", "DTEND:19940906T101500\r\n",
                           "SUMMARY:Tea\\, cake\\; caf\xC3\xA9 \xE2\x99\xAB \\\\ ok\r\n",
                           "DTSTART;VALUE=DATE:19941108\r\n", "DTEND;VALUE=DATE:19941109\r\n",
                           "RRULE:FREQ=YEARLY;UNTIL=20991231;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8;BYMONTH=11\r\n",
                           "RRULE:FREQ=MONTHLY;UNTIL=20101231T235900;BYDAY=-1MO\r\n", "CATEGORIES:Lunch\r\n",
                           "RDATE;VALUE=DATE:20200412\r\n", "X-VESPRA-RULE:FREQUENCY=25;PLUS=0;DATE=19940403;CLOSE=20991231\r\n"})
    EXPECT_NE(ics.find(line), std::string::npos) << line;
  EXPECT_EQ(ics.find("Inactive"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART:19940131T180000\r\nDTEND"), std::string::npos);  // an instant has no end
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  ASSERT_NE(calendar, nullptr);
  icalcomponent* first = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  EXPECT_STREQ(icalcomponent_get_summary(first), "Tea, cake; caf\xC3\xA9 \xE2\x99\xAB \\ ok");
  int events = 0;
  for (icalcomponent* e = first; e; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) ++events;
  EXPECT_EQ(events, 4);
  icalcomponent_free(calendar);
  // The UIDs follow the content: the same on every run, another for a changed event.
  const std::string again = RunTool("ics", "export '" + path + "'").out;
  const auto uids = [](const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : tooltest::Split(text, '\n'))
      if (line.starts_with("UID:")) found.push_back(line);
    return found;
  };
  EXPECT_EQ(uids(again), uids(ics));
  const std::vector<std::string> each = uids(ics);
  EXPECT_EQ(std::set<std::string>(each.begin(), each.end()).size(), 4u);
}

}  // namespace
#endif
