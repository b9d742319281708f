// A hand-edited row whose date or time no calendar or clock has (31 April, 29 February of a
// common year, 25:70) loads, and each tool says so of it instead of a false reason: the agenda
// and the export name it once and go on, the conflicts check refuses it.

#include <gtest/gtest.h>

#include <string>

#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

std::string ImpossibleRowsFile() {
  const std::string path = tooltest::TempPath("impossible.EVT");
  tooltest::Spit(path,
                 "1 1994  4 31 1994  4 31  0  1  0  1 Thirty-first of April           1  5  0\r\n"
                 "1 1995  2 29 1995  2 29  9  0 10  0 Leap day of a common year       1  5  0\r\n"
                 "1 1994  9  6 1994  9  6 25 70 25 70 Twenty-five seventy             1  5  0\r\n"
                 "1 1994  9  6 1994  9  6  9  0 10  0 Real meeting                    1  5  0\r\n"
                 "1 1994  4 30 1994  5 31  0  1  0  1 Every day to the 31st of May    2  5  0\r\n"
                 "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n");
  return path;
}

// What a tool says on standard error of the file's three impossible rows, each named once.
std::string NamedOnce(const std::string& tool, const std::string& path, const std::string& outcome) {
  std::string err;
  for (const char* row : {"row 1 (Thirty-first of April)", "row 2 (Leap day of a common year)",
                          "row 3 (Twenty-five seventy)"})
    err += "vespra-" + tool + ": " + path + ": " + row + ": its date or time does not exist, " + outcome + "\n";
  return err;
}

}  // namespace

TEST(NonexistentRows, TheAgendaNamesEachOnceAndNeverListsIt) {
  const std::string path = ImpossibleRowsFile();
  const Outcome run = RunTool("agenda", "'" + path + "' 1994-04 1995-03 --format tsv");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, NamedOnce("agenda", path, "never listed"));
  EXPECT_EQ(run.out.find("Thirty-first"), std::string::npos);
  EXPECT_EQ(run.out.find("Leap day"), std::string::npos);
  EXPECT_EQ(run.out.find("Twenty-five"), std::string::npos);
  EXPECT_NE(run.out.find("1994-09-06\t09:00\t10:00\tReal meeting\t"), std::string::npos) << run.out;
  // in the month list too, where its day would otherwise show it
  const Outcome text = RunTool("agenda", "'" + path + "' 1994-09");
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.out.find("Twenty-five"), std::string::npos);
  EXPECT_NE(text.out.find("Real meeting"), std::string::npos);
}

TEST(NonexistentRows, TheConflictsCheckRefusesItWithItsReason) {
  const std::string path = ImpossibleRowsFile();
  for (int row : {1, 2, 3}) {
    SCOPED_TRACE(row);
    const Outcome run = RunTool("conflicts", "'" + path + "' " + std::to_string(row));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vespra-conflicts: row " + std::to_string(row) + " does not occur: its date or time does not exist\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(RunTool("conflicts", "'" + path + "' 5").exitCode, 0);  // a real rule that passes the 31st of April
}

#ifdef VESPRA_HAVE_LIBICAL
TEST(NonexistentRows, TheExportNamesEachOnceAndLeavesItOut) {
  const std::string path = ImpossibleRowsFile();
  const Outcome run = RunTool("ics", "export '" + path + "'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, NamedOnce("ics", path, "left out"));
  EXPECT_EQ(run.out.find("Twenty-five"), std::string::npos);
  EXPECT_NE(run.out.find("SUMMARY:Real meeting\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("SUMMARY:Every day to the 31st of May\r\n"), std::string::npos);
}
#endif
