// Each tool reads and writes the host file named on its command line, byte for byte that
// name, and no other: not a case variant of it, not another name that the PC's character set
// would show alike, and a name that starts with "-" after "--".

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tools/tool_run.h"

namespace {

using tooltest::Outcome;

// Two user events on one day, named after the file, and the standard event a file needs.
std::string EventsOf(const std::string& name) {
  std::string first = name + " first", second = name + " second";
  first.resize(30, ' ');
  second.resize(30, ' ');
  return "1 1994  9  6 1994  9  6  0  1  0  1 " + first + "  1  5  0\r\n" +
         "1 1994  9  6 1994  9  6  0  1  0  1 " + second + "  1  5  0\r\n" +
         "2 1900  1  1 2099 12 31  0  1  0  1 New Year's Day                 13  8  0\r\n";
}

// The folder's files as the test made them: each holds the events of its own name.
const std::map<std::string, std::string> kFiles = {
    {"Plan.EVT", "Plan"}, {"\xE6\x97\xA5.EVT", "Sun"}, {"\xE6\x9C\x88.EVT", "Moon"}, {"-dash.EVT", "Dash"}};

class ToolPaths : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    for (const auto& [name, events] : kFiles) tooltest::Spit(folder_ + "/" + name, EventsOf(events));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The tool run in the folder, so that the names reach it as they are spelt.
  Outcome Run(const std::string& tool, const std::string& arguments) const {
    const std::string out = folder_ + ".out", err = folder_ + ".err";
    const std::string command =
        "cd '" + folder_ + "' && '" + tooltest::ToolPath(tool) + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, tooltest::Slurp(out), tooltest::Slurp(err)};
  }

  // Every file of the folder but the one named holds what the test wrote into it.
  void ExpectOthersUntouched(const std::string& except) const {
    for (const auto& [name, events] : kFiles) {
      if (name == except) continue;
      EXPECT_EQ(tooltest::Slurp(folder_ + "/" + name), EventsOf(events)) << name;
    }
  }

  const std::string folder_ = tooltest::TempPath("names");
};

// name: as given on the command line; events: whose events it holds, "" when there is no such file.
struct Name { const char* name; const char* events; };
const Name kNames[] = {
    {"Plan.EVT", "Plan"},
    {"plan.evt", ""},  // a case variant of Plan.EVT is another name
    {"PLAN.EVT", ""},
    {"\xE6\x97\xA5.EVT", "Sun"},  // two names the PC shows alike, as "_.EVT"
    {"\xE6\x9C\x88.EVT", "Moon"},
    {"_.EVT", ""},
    {"-dash.EVT", "Dash"},
};

TEST_F(ToolPaths, EachToolReadsTheFileOfTheNameGivenAndNoOther) {
  for (const Name& n : kNames) {
    SCOPED_TRACE(n.name);
    const std::string name = "-- '" + std::string(n.name) + "'";
    const Outcome agenda = Run("agenda", "--format=tsv " + name + " 1994-09");
    const Outcome conflicts = Run("conflicts", name + " 1");
    std::vector<Outcome> runs = {agenda, conflicts};
#ifdef VESPRA_HAVE_LIBICAL
    const Outcome ics = Run("ics", "export " + name);
    runs.push_back(ics);
#endif
    if (n.events[0] == '\0') {
      for (const Outcome& run : runs) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.ends_with(": " + std::string(n.name) + ": cannot be read (error 2)\n")) << run.err;
        EXPECT_EQ(run.out, "");
      }
      continue;
    }
    const std::string events = n.events;
    EXPECT_EQ(agenda.exitCode, 0) << agenda.err;
    EXPECT_NE(agenda.out.find("\t" + events + " first\t"), std::string::npos) << agenda.out;
    EXPECT_NE(agenda.out.find("\t" + events + " second\t"), std::string::npos) << agenda.out;
    EXPECT_EQ(conflicts.exitCode, 0) << conflicts.err;
    EXPECT_EQ(conflicts.out, "1\t2\t" + events + " second\t1994-09-06\t\n** Overlap checking is complete: 1 overlap found.\n");
#ifdef VESPRA_HAVE_LIBICAL
    EXPECT_EQ(ics.exitCode, 0) << ics.err;
    EXPECT_NE(ics.out.find("SUMMARY:" + events + " first\r\n"), std::string::npos) << ics.out;
#endif
    ExpectOthersUntouched("");
  }
}

#ifdef VESPRA_HAVE_LIBICAL
TEST_F(ToolPaths, AnImportWritesTheFileOfTheNameGivenAndNoOther) {
  tooltest::Spit(folder_ + "/in.ics",
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a@test\r\n"
                 "DTSTART;VALUE=DATE:20210104\r\nSUMMARY:Imported\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  for (const Name& n : kNames) {
    SCOPED_TRACE(n.name);
    const Outcome run = Run("ics", "import -- in.ics '" + std::string(n.name) + "'");
    ExpectOthersUntouched(n.name);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (n.events[0] == '\0') {  // a new file of that name, beside the one it is a variant of
      EXPECT_NE(tooltest::Slurp(folder_ + "/" + n.name).find(" Imported "), std::string::npos);
      std::filesystem::remove(folder_ + "/" + n.name);
      continue;
    }
    EXPECT_EQ(run.out, "vespra-ics: 1 of the 1 events of in.ics added to " + std::string(n.name) + " in 1 rows\n");
    const std::string written = tooltest::Slurp(folder_ + "/" + n.name);
    EXPECT_NE(written.find(" Imported "), std::string::npos) << written;
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/." + n.name + ".new"));
    tooltest::Spit(folder_ + "/" + n.name, EventsOf(n.events));
  }
  // an export into a new name beside a case variant of it makes that new file
  tooltest::Spit(folder_ + "/OUT.ICS", "keep");
  const Outcome out = Run("ics", "export -o out.ics -- -dash.EVT");
  EXPECT_EQ(out.exitCode, 0) << out.err;
  EXPECT_EQ(tooltest::Slurp(folder_ + "/OUT.ICS"), "keep");
  EXPECT_NE(tooltest::Slurp(folder_ + "/out.ics").find("SUMMARY:Dash first\r\n"), std::string::npos);
}
#endif

}  // namespace
