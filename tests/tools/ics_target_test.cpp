// The file an import adds to: a name not taken yet becomes a new events file with the standard
// events of the shipped data, as every events file starts; a file of standard events alone
// takes the import; a name that cannot be saved is refused before anything is written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calendar/event_table.h"
#include "platform/file_lock.h"
#include "tools/import_agenda.h"
#include "tools/tool_run.h"

#ifdef VESPRA_HAVE_LIBICAL
namespace {

using tooltest::Outcome;
using tooltest::RunTool;

// A visit at a time of day and a weekly choir of four Tuesdays.
const char* const kCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:dentist@test\r\nDTSTART:20240305T093000\r\nDTEND:20240305T101500\r\nSUMMARY:Dentist\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:choir@test\r\nDTSTART;VALUE=DATE:20240305\r\nRRULE:FREQ=WEEKLY;UNTIL=20240326\r\n"
    "SUMMARY:Choir\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// The standard events of the shipped file, each line with its CR LF, as the program saves them.
std::string ShippedStandardLines() {
  std::string lines;
  for (const std::string& line : tooltest::Split(tooltest::Slurp(VESPRA_SOURCE_DIR "/data/VESPRA.EVT"), '\n'))
    if (!line.empty() && line[0] != '1') lines += line + "\n";
  return lines;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines = tooltest::Split(text, '\n');
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

TEST(IcsTarget, ANewFileAndAFileOfStandardEventsTakeTheImportBeforeTheStandardEvents) {
  const std::string standard = ShippedStandardLines();
  ASSERT_GT(standard.size(), 0u);
  const std::string calendar = tooltest::TempPath("in.ics");
  tooltest::Spit(calendar, kCalendar);
  struct Case { const char* what; bool exists; };
  for (const Case& c : {Case{"a name not taken yet", false}, Case{"a file of the standard events alone", true}}) {
    SCOPED_TRACE(c.what);
    const std::string target = tooltest::TempPath(c.exists ? "STANDARD.EVT" : "NEW.EVT");
    std::filesystem::remove(target);
    if (c.exists) tooltest::Spit(target, standard);
    const Outcome run = RunTool("ics", "import '" + calendar + "' '" + target + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "vespra-ics: 2 of the 2 events of " + calendar + " added to " + target + " in 2 rows\n");
    // the two new user events, then the standard events as they were shipped, byte for byte
    const std::string written = tooltest::Slurp(target);
    ASSERT_GT(written.size(), standard.size());
    EXPECT_EQ(written.substr(written.size() - standard.size()), standard);
    const std::vector<std::string> users = LinesOf(written.substr(0, written.size() - standard.size()));
    ASSERT_EQ(users.size(), 2u) << written;
    for (const std::string& line : users) {
      EXPECT_EQ(line.size(), 75u) << line;
      EXPECT_EQ(line.substr(0, 2), "1 ") << line;
    }
    // the program's own loader takes the file, and the agenda lists the new events and the standard ones
    EventTable table;
    const EventsParseResult parsed = ParseEventLines(table, LinesOf(written), Today{});
    EXPECT_EQ(parsed.check, EventsFileCheck::kUsable) << parsed.line;
    EXPECT_EQ(table.userCount, 2);
    EXPECT_EQ(table.firstStandard, 3);
    EXPECT_EQ(table.count, 2 + static_cast<int>(LinesOf(standard).size()));
    std::map<std::string, std::set<std::string>> days = tooltest::AgendaDays(target, "2024-01 2024-03");
    EXPECT_EQ(days["Dentist"], (std::set<std::string>{"2024-03-05"}));
    EXPECT_EQ(days["Choir"], (std::set<std::string>{"2024-03-05", "2024-03-12", "2024-03-19", "2024-03-26"}));
    EXPECT_EQ(days["New Year's Day"], (std::set<std::string>{"2024-01-01"}));
  }
}

// A calendar that brings nothing makes no file: a file of no user event would not open.
TEST(IcsTarget, NothingTakenWritesNoNewFile) {
  const std::string calendar = tooltest::TempPath("in.ics"), target = tooltest::TempPath("NEW.EVT");
  tooltest::Spit(calendar, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nEND:VCALENDAR\r\n");
  std::filesystem::remove(target);
  const Outcome run = RunTool("ics", "import '" + calendar + "' '" + target + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "vespra-ics: 0 of the 0 events of " + calendar + " added to " + target + " in 0 rows\n");
  EXPECT_FALSE(std::filesystem::exists(target));
}

// The program holds the events file it has loaded (this test stands in for it): the import
// refuses the file and leaves it as it was, and takes it once the program lets it go.
TEST(IcsTarget, AFileTheProgramHoldsIsRefusedUntouched) {
  const std::string calendar = tooltest::TempPath("held.ics"), target = tooltest::TempPath("HELD.EVT");
  tooltest::Spit(calendar, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:a@test\r\n"
                           "DTSTART;VALUE=DATE:20260105\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  tooltest::Spit(target, tooltest::kImportBase);
  platform::FileLock program;
  ASSERT_EQ(program.Take(target), 0);
  const Outcome refused = RunTool("ics", "import '" + calendar + "' '" + target + "'");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "vespra-ics: " + target + ": in use by Vespra or another tool; close it there first\n");
  EXPECT_EQ(tooltest::Slurp(target), tooltest::kImportBase);
  program.Release();
  const Outcome taken = RunTool("ics", "import '" + calendar + "' '" + target + "'");
  EXPECT_EQ(taken.exitCode, 0) << taken.err;
  EXPECT_NE(tooltest::Slurp(target).find("Dentist"), std::string::npos);
}

// The names of a folder, hidden ones included.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(IcsTarget, ANameThatCannotBeSavedIsRefusedAndNothingIsWritten) {
  const std::string folder = tooltest::TempPath("place");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/sub");
  const std::string calendar = folder + "/in.ics", locked = folder + "/locked";
  tooltest::Spit(calendar, kCalendar);
  std::filesystem::create_directories(locked);
  chmod(locked.c_str(), 0555);
  const std::set<std::string> before = NamesIn(folder);
  struct Case { std::string target, err; };
  const Case cases[] = {
      {folder + "/missing/NEW.EVT", ": cannot be created: the folder " + folder + "/missing does not exist"},
      {folder + "/sub", ": is a folder, not an events file"},
      {folder + "/sub/", ": is a folder, not an events file"},
      {calendar + "/NEW.EVT", ": cannot be created: " + calendar + " is not a folder"},
      {locked + "/NEW.EVT", ": cannot be saved: the folder " + locked + " is not writable"},
  };
  // a folder closed to its user is open to root: run as nobody then, where root may
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  const bool root = geteuid() == 0, asNobody = root && std::system((nobody + "true 2>/dev/null").c_str()) == 0;
  const std::string as = asNobody ? nobody : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    if (root && !asNobody && c.target.starts_with(locked)) continue;
    const std::string out = folder + ".out", err = folder + ".err";
    const std::string command = as + "'" + tooltest::ToolPath("ics") + "' import '" + calendar + "' '" + c.target +
                                "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(tooltest::Slurp(err), "vespra-ics: " + c.target + c.err + "\n");
    EXPECT_EQ(tooltest::Slurp(out), "");
    EXPECT_EQ(NamesIn(folder), before);
    EXPECT_TRUE(std::filesystem::is_empty(folder + "/sub"));
    EXPECT_TRUE(std::filesystem::is_empty(locked));
  }
  chmod(locked.c_str(), 0755);
  std::filesystem::remove_all(folder);
}

}  // namespace
#endif
