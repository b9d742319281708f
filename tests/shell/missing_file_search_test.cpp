#include "shell/missing_file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

void Touch(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(MissingFileSearch, AnEmptyMacroFileIsFoundHereAndInTwoOtherDirectories) {
  Headless run;
  run.Install();
  run.WriteFile("MACRO.CAL", "");
  Touch(run.DriveC() + "/OLD/MACRO.CAL", "id x\r\n");
  Touch(run.DriveC() + "/OLD/COPY/macro.cal", "id x\r\n");
  run.Start([] { SearchMissingFile("MACRO"); });
  const std::string screen = run.Screen().Dump();
  EXPECT_NE(screen.find(" Before ending, the current drive will be scanned to"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("         ****  PRESS ANY KEY  to start search."), std::string::npos);
  run.Keys({Enter});
  const std::string report = run.Screen().Dump();
  EXPECT_NE(report.find("Searching directories for \" MACRO.CAL \" files."), std::string::npos)
      << report;
  EXPECT_NE(report.find("    1.  \\OLD\\COPY\\MACRO.CAL "), std::string::npos) << report;
  EXPECT_NE(report.find("    2.  \\OLD\\MACRO.CAL "), std::string::npos);
  EXPECT_NE(report.find("    3.  \\VESPRA\\MACRO.CAL "), std::string::npos);
  EXPECT_EQ(run.ExitCode(), 0);  // the caller stops
}

TEST(MissingFileSearch, NoCopyAnywhere) {
  Headless run;
  run.Install();
  fs::remove(run.DataDir() + "/HELP.CAL");
  run.Start([] { SearchMissingFile("HELP"); });
  run.Keys({Enter});
  const std::string report = run.Screen().Dump();
  EXPECT_NE(report.find("  No directories found containing HELP.CAL  Files"), std::string::npos)
      << report;
}
