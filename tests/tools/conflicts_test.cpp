#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tool_run.h"

namespace {

using tooltest::Outcome;

// A morning run every day of September and October 1994, a dentist's appointment, a
// conference without a time, a weekly meeting, an active and an inactive standard event.
std::string EventsFile() {
  const std::string path = testing::TempDir() + "conflicts_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".EVT";
  std::ofstream(path, std::ios::binary)
      << "1 1994  9  1 1994 10 31  7  0  8  0 Morning run                     2  5  0\r\n"
         "1 1994  9  6 1994  9  6  9  0  9 30 Dentist                         1  5  0\r\n"
         "1 1994  9  5 1994  9  9  0  1  0  1 Conference                      2  5  0\r\n"
         "1 1994  9  6 1994 12 31  7 30  8 30 Team meeting                    3  5  0\r\n"
         "2 1900  9  3 2099 12 31  0  1  0  1 Labour Day                     17  8  0\r\n"
         "3 1800  1  1 2099 12 31  7  0  8  0 Inactive breakfast              2  8  0\r\n";
  return path;
}

Outcome Conflicts(const std::string& arguments) { return tooltest::RunTool("conflicts", arguments); }

}  // namespace

TEST(Conflicts, OneLinePerOverlapThenTheClosingLine) {
  const std::string file = "'" + EventsFile() + "'";
  struct Case { std::string arguments, out; };
  const Case cases[] = {
      {file + " 2",
       "1\t1\tMorning run\t1994-09-06\t7:00 am   -  8:00 am\n"
       "2\t3\tConference\t1994-09-06\t\n"
       "3\t4\tTeam meeting\t1994-09-06\t7:30 am   -  8:30 am\n"
       "** Overlap checking is complete: 3 overlaps found.\n"},
      {file + " 2 --time", "** No date/time overlaps found **\n"},
      {file + " 4 --time 1994-09-01 1994-09-13",
       "1\t1\tMorning run\t1994-09-06\t7:00 am   -  8:00 am\n"
       "2\t1\tMorning run\t1994-09-13\t7:00 am   -  8:00 am\n"
       "** Overlap checking is complete: 2 overlaps found.\n"},
      {file + " 1 1994-09-05 1994-09-05",
       "1\t3\tConference\t1994-09-05\t\n2\t5\tLabour Day\t1994-09-05\t\n"
       "** Overlap checking is complete: 2 overlaps found.\n"},
      {file + " 1 1994-10-25",
       "1\t4\tTeam meeting\t1994-10-25\t7:30 am   -  8:30 am\n** Overlap checking is complete: 1 overlap found.\n"},
      {file + " 5 2000-01-01 1999-12-31", "** No date overlaps found **\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Conflicts(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// A description that begins with blanks keeps them: only the blanks that pad it are dropped.
TEST(Conflicts, LeadingBlanksOfADescriptionStay) {
  const std::string path = testing::TempDir() + "conflicts_indented.EVT";
  std::ofstream(path, std::ios::binary)
      << "1 1994  9  6 1994  9  6  0  1  0  1 Plain                           1  5  0\r\n"
         "1 1994  9  6 1994  9  6  0  1  0  1    Indented                     1  5  0\r\n"
         "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n";
  const Outcome run = Conflicts("'" + path + "' 1");
  EXPECT_EQ(run.out, "1\t2\t   Indented\t1994-09-06\t\n** Overlap checking is complete: 1 overlap found.\n");
}

TEST(Conflicts, RefusalsUnusableFilesAndBadArguments) {
  const std::string path = EventsFile(), file = "'" + path + "'";
  const std::string usage = "usage: vespra-conflicts FILE.EVT ROW [--time] [FROM [TO]]  (dates as YYYY-MM-DD)\n";
  const std::string noDay = ": not a day from 1800-01-01 to 2099-12-31 (YYYY-MM-DD)\n";
  const Outcome help = Conflicts("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with(usage)) << help.out;
  EXPECT_EQ(help.err, "");
  struct Case { std::string arguments; int exitCode; std::string err; };
  const Case cases[] = {
      {file + " 3 --time", 1, "vespra-conflicts: row 3 has no time to compare\n"},
      {file + " 7", 1, "vespra-conflicts: " + path + ": no row 7 (the file has 6)\n"},
      {file + " 0", 1, "vespra-conflicts: " + path + ": no row 0 (the file has 6)\n"},
      {"tests/fixtures/NOWHERE.EVT 1", 1, "vespra-conflicts: tests/fixtures/NOWHERE.EVT: cannot be read (error 2)\n"},
      {"CMakeLists.txt 1", 1, "vespra-conflicts: CMakeLists.txt: Incompatible file format. (line 1)\n"},
      {"", 2, "vespra-conflicts: no events file and row given\n" + usage},
      {file, 2, "vespra-conflicts: no row given\n" + usage},
      {file + " one", 2, "vespra-conflicts: one: not a row number\n" + usage},
      {file + " 1 1994-9-5", 2, "vespra-conflicts: 1994-9-5" + noDay + usage},
      {file + " 1 1994-02-30", 2, "vespra-conflicts: 1994-02-30" + noDay + usage},
      {file + " 1 1799-12-31", 2, "vespra-conflicts: 1799-12-31" + noDay + usage},
      {file + " 1 1994-09-01 1994-09-02 1994-09-03", 2, "vespra-conflicts: 1994-09-03: one argument too many\n" + usage},
      {file + " 1 --time=yes", 2, "vespra-conflicts: --time=yes: takes no value\n" + usage},
      {"-h 1", 2, "vespra-conflicts: -h: unknown option\n" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Conflicts(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  // --time in any place, as getopt_long reads it
  const Outcome first = Conflicts("--time " + file + " 4 1994-09-01 1994-09-13");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, Conflicts(file + " 4 1994-09-01 1994-09-13 --time").out);
  EXPECT_EQ(first.out, Conflicts(file + " 4 1994-09-01 --time 1994-09-13").out);
  const std::string never = testing::TempDir() + "conflicts_never.EVT";
  std::ofstream(never, std::ios::binary)
      << "1 1994  9  7 1994  9  6  0  1  0  1 Closed before it starts         1  5  0\r\n"
         "3 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n";
  const Outcome run = Conflicts("'" + never + "' 1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "vespra-conflicts: row 1 does not occur: its first date lies after its close date or 2099\n");
}
