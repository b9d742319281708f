// End to end: the shipped file exported and imported into a real calendar client (khal, on a
// configuration of its own), whose list of a year shows the same events on the same days as
// the agenda. Skipped where khal is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;
using tooltest::RunTool;

TEST(IcsClient, KhalListsTheShippedFileAsTheAgendaDoes) {
  if (std::system("command -v khal >/dev/null 2>&1") != 0 || !std::filesystem::exists(VESPRA_BINARY_DIR "/tools/vespra-ics"))
    GTEST_SKIP() << "khal or vespra-ics missing (Debian: apt-get install khal libical-dev)";
  const std::string home = tooltest::TempPath("khal");
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home + "/calendar");
  tooltest::Spit(home + "/config", "[calendars]\n[[vespra]]\npath = " + home + "/calendar\ntype = calendar\n"
                                   "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                                   "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                                   "[sqlite]\npath = " + home + "/khal.db\n");
  const std::string ics = home + "/shipped.ics";
  ASSERT_EQ(RunTool("ics", "export data/VESPRA.EVT -o '" + ics + "'").exitCode, 0);
  const std::string khal = "HOME='" + home + "' khal -c '" + home + "/config' ";
  ASSERT_EQ(std::system((khal + "import --batch -a vespra '" + ics + "' >/dev/null 2>&1").c_str()), 0);
  const std::string listed = home + "/listed.txt";
  ASSERT_EQ(std::system((khal + "list --day-format '' --format '{start-date}\t{start-time}\t{title}' 2026-01-01 2027-01-01 >'" +
                         listed + "' 2>/dev/null").c_str()), 0);
  std::set<std::string> byKhal, byAgenda;
  for (const std::string& line : tooltest::Split(tooltest::Slurp(listed), '\n'))
    if (line.starts_with("2026-")) byKhal.insert(line);
  const Outcome agenda = RunTool("agenda", "data/VESPRA.EVT 2026-01 2026-12 --format tsv");
  const std::vector<std::string> lines = tooltest::Split(agenda.out, '\n');
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = tooltest::Split(lines[i], '\t');
    byAgenda.insert(f[0] + "\t" + f[1] + "\t" + f[3]);
  }
  EXPECT_GT(byAgenda.size(), 40u);
  EXPECT_EQ(byKhal, byAgenda);
}

}  // namespace
