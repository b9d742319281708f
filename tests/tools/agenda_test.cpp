#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/headless_run.h"
#include "harness/special_files.h"
#include "tool_run.h"

namespace {

using tooltest::Outcome;

Outcome Agenda(const std::string& arguments) { return tooltest::RunTool("agenda", arguments); }

}  // namespace

TEST(Agenda, PrintsTheMonthListsOfTheRange) {
  const Outcome run = Agenda("tests/fixtures/events_agenda.EVT 1994-09 1994-10");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, harness::Fixture("agenda_1994-09_1994-10.txt"));
  EXPECT_EQ(run.err, "");
}

TEST(Agenda, OneMonthAndTheCurrentMonth) {
  const Outcome september = Agenda("tests/fixtures/events_agenda.EVT 1994-09");
  EXPECT_EQ(september.exitCode, 0);
  const std::string expected = harness::Fixture("agenda_1994-09_1994-10.txt");
  EXPECT_EQ(september.out, expected.substr(0, expected.find("*** end of list ***\r\n") + 21));
  const Outcome now = Agenda("data/VESPRA.EVT");
  EXPECT_EQ(now.exitCode, 0);
  EXPECT_TRUE(now.out.ends_with("\r\n     *** end of list ***\r\n"));
}

TEST(Agenda, UnusableFilesAndBadArguments) {
  // a bad argument is named, then the usage of both forms follows, as --help begins
  const std::string usage = "usage: vespra-agenda FILE.EVT [YYYY-MM [YYYY-MM]] [--format text|tsv|json]\n"
                            "       vespra-agenda FILE.EVT --days N [--from YYYY-MM-DD] [--format text|tsv|json]\n";
  const std::string noMonth = ": not a month from 1800-01 to 2099-12 (YYYY-MM)\n";
  ASSERT_TRUE(Agenda("--help").out.starts_with(usage));
  struct Case { std::string arguments; int exitCode; std::string err; };
  const Case cases[] = {
      {"tests/fixtures/events_round_trip.EVT 1994-13", 2, "vespra-agenda: 1994-13" + noMonth + usage},
      {"", 2, "vespra-agenda: no events file given\n" + usage},
      {"tests/fixtures/events_round_trip.EVT 1994-09 1994-08", 2, "vespra-agenda: 1994-08: lies before 1994-09\n" + usage},
      {"tests/fixtures/events_round_trip.EVT 1799-12", 2, "vespra-agenda: 1799-12" + noMonth + usage},
      {"tests/fixtures/events_round_trip.EVT 1994-9", 2, "vespra-agenda: 1994-9" + noMonth + usage},
      {"tests/fixtures/events_round_trip.EVT 1994-09 1994-10 1994-11", 2,
       "vespra-agenda: 1994-11: one argument too many\n" + usage},
      {"-h", 2, "vespra-agenda: -h: unknown option\n" + usage},
      {"tests/fixtures/agenda_1994-09_1994-10.txt", 1,
       "vespra-agenda: tests/fixtures/agenda_1994-09_1994-10.txt: Incompatible file format. (line 2)\n"},
      {"CMakeLists.txt 2000-01", 1, "vespra-agenda: CMakeLists.txt: Incompatible file format. (line 1)\n"},
      {"tests/fixtures/NOWHERE.EVT", 1, "vespra-agenda: tests/fixtures/NOWHERE.EVT: cannot be read (error 2)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome run = Agenda(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(Agenda, BlockCheckMessages) {
  const std::string path = testing::TempDir() + "only_user.EVT";
  std::ofstream(path, std::ios::binary)
      << "1 1994  9  6 1994  9  6  0  1  0  1 Mine                            1  5  0\r\n";
  const Outcome run = Agenda("'" + path + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "vespra-agenda: " + path + ": No Standard Events found.\n");
}

// The feasts of the shipped file in a year after 2020: Passover, Good Friday, Easter Sunday and
// Easter Monday of 2026, beside the fixed-date events of the month.
TEST(Agenda, TheShippedFileShowsTheFeastsOfApril2026) {
  const Outcome run = Agenda("data/VESPRA.EVT 2026-04");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, harness::Fixture("agenda_shipped_2026-04.txt"));
  for (const char* day : {" --- Fri. Apr  3, 2026 --- \r\n                    Good Friday ",
                          " --- Sun. Apr  5, 2026 --- \r\n                    Easter Sunday ",
                          " --- Mon. Apr  6, 2026 --- \r\n                    Easter Monday "})
    EXPECT_NE(run.out.find(day), std::string::npos) << day;
}

// A pipe, a device, a folder or a socket is never waited for nor read; a file larger than any
// events file is read no further than the bound of its kind. Each answers within a second.
TEST(Agenda, SpecialFilesAreRefusedAtOnceWithTheirMessage) {
  for (const harness::SpecialFile& file : harness::SpecialFiles()) {
    SCOPED_TRACE(file.what);
    const std::string path = testing::TempDir() + "agenda_special_" + std::to_string(file.kind) + ".EVT";
    std::filesystem::remove_all(path);
    harness::MakeSpecialFile(file, path);
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = Agenda("'" + path + "' 1994-09");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    const std::string message = file.kind == harness::SpecialFile::kManyLines ? "Too many events on file. (line 501)"
                                : file.kind == harness::SpecialFile::kOneLongLine
                                    ? "Incompatible file format. (line 1)"
                                    : "cannot be read (error 5)";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vespra-agenda: " + path + ": " + message + "\n");
    EXPECT_EQ(run.out, "");
    std::filesystem::remove_all(path);
  }
}
