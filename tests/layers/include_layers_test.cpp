// The layers point down only: platform <- calendar (the engine) <- toolkit <- scripts <- files
// <- the features (overlap <- events <- views; names; calc) <- shell (main menu, calendar
// menu, CTRL.CAL) <- main. A file may include its own folder and the folders below it; a
// feature reaches another feature only through a screen's entry function named here, and the
// folders of src/ form no cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The subsystem folders of src/ and their height; the features stand side by side.
const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"calendar", 1}, {"toolkit", 2}, {"scripts", 3}, {"files", 4},
    {"overlap", 5},  {"events", 5},   {"views", 5},   {"names", 5},   {"calc", 5},
    {"shell", 6},
};

// The headers of the entry functions through which one feature opens another's screen: the
// header, the feature folder that may include it, and why.
struct EntryFunction {
  std::string header, from, reason;
};
const std::vector<EntryFunction> kEntryFunctions = {
    {"overlap/overlap_span.h", "events", "StartOverlapCheck(mode, row): Shift+F7 and Shift+F8 of the events list"},
    {"events/event_screen.h", "views", "EditEvent(mode, row): the month view adds and changes events"},
    {"events/events_list.h", "views", "DeleteEvent(row): Del on the month view's selected event"},
    {"events/standard_activation.h", "views", "SwitchStandardEvent(row, to): Alt+Z in the month view"},
};

bool IsEntryFunction(const std::string& from, const std::string& header) {
  for (const EntryFunction& entry : kEntryFunctions)
    if (entry.header == header && entry.from == from) return true;
  return false;
}

// The backends sit below nothing but the program, the tools and the tests that pick them.
const std::set<std::string> kBackends = {"platform/terminal/", "platform/headless/",
                                         "platform/batch/", "platform/host/"};

struct Include {
  std::string file;  // relative to the source folder
  std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  std::vector<Include> found;
  const fs::path top = fs::path(VESPRA_SOURCE_DIR);
  const std::regex line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    const std::string file = fs::relative(entry.path(), top).string();
    for (std::string text; std::getline(in, text);) {
      std::smatch match;
      if (std::regex_search(text, match, line)) found.push_back({file, match[1]});
    }
  }
  return found;
}

std::string FirstFolder(const std::string& path) { return path.substr(0, path.find('/')); }

std::string BackendOf(const std::string& path) {
  for (const std::string& backend : kBackends)
    if (path.rfind(backend, 0) == 0) return backend;
  return "";
}

// Why `target` may not be included from `file` (a path under src/), or "" when it may.
std::string FaultInSource(const std::string& file, const std::string& target) {
  const std::string inSrc = file.substr(4);  // without "src/"
  if (inSrc == "main.cpp") return "";
  const std::string me = FirstFolder(inSrc), it = FirstFolder(target);
  const std::string myBackend = BackendOf(inSrc), itsBackend = BackendOf(target);
  if (!itsBackend.empty() && itsBackend != myBackend &&
      !(itsBackend == "platform/host/" && !myBackend.empty()))
    return "a backend is included by the program's core";
  if (!kLayer.count(me) || !kLayer.count(it) || me == it) return "";
  if (kLayer.at(it) > kLayer.at(me)) return "points up";
  if (kLayer.at(it) == kLayer.at(me) && !IsEntryFunction(me, target)) return "points sideways";
  return "";
}

// The tools stand on the engine, on their own batch backend; never on the screens' shell or
// a test backend.
std::string FaultInTool(const std::string& target) {
  if (target.rfind("platform/headless/", 0) == 0 || target.rfind("platform/terminal/", 0) == 0)
    return "a tool runs on the batch backend";
  if (FirstFolder(target) == "shell") return "a tool includes the shell";
  if (FirstFolder(target) == "events") return "a tool includes an events screen";
  return "";
}

}  // namespace

TEST(IncludeLayers, EveryIncludeOfTheProgramPointsDown) {
  const std::vector<Include> includes = IncludesUnder("src");
  EXPECT_GT(includes.size(), 100u);  // the walk found the sources
  for (const Include& include : includes) {
    const std::string fault = FaultInSource(include.file, include.target);
    EXPECT_EQ(fault, "") << include.file << " includes " << include.target;
  }
}

TEST(IncludeLayers, TheToolsIncludeNoScreenAndNoTestBackend) {
  for (const Include& include : IncludesUnder("tools")) {
    const std::string fault = FaultInTool(include.target);
    EXPECT_EQ(fault, "") << include.file << " includes " << include.target;
  }
}

TEST(IncludeLayers, TheCheckTellsUpSidewaysAndBackendIncludes) {
  struct Case { const char* file; const char* target; bool fault; };
  const Case cases[] = {
      {"src/toolkit/widgets.cpp", "calendar/date_texts.h", false},
      {"src/calendar/date_texts.cpp", "toolkit/screen.h", true},
      {"src/files/file_selection.h", "shell/control_file.h", true},
      {"src/views/month_lines.cpp", "calendar/event_table.h", false},
      {"src/calendar/calendar_build.cpp", "events/events_file.h", true},
      {"src/calc/decimal_calculator.cpp", "views/month_lines.h", true},
      {"src/events/calendar_menu.cpp", "calc/date_calculator.h", false},
      {"src/events/events_list.cpp", "calc/date_calculator.h", true},
      {"src/events/calendar_menu.cpp", "views/year_view.h", false},
      {"src/events/events_list.cpp", "views/year_view.h", true},
      {"src/events/calendar_menu.cpp", "views/month_view.h", false},
      {"src/views/month_view.cpp", "events/event_screen.h", false},
      {"src/views/month_page.cpp", "events/event_screen.h", true},
      {"src/views/month_view.cpp", "events/calendar_menu.h", true},
      {"src/events/events_list.cpp", "overlap/overlap_span.h", false},
      {"src/events/events_list.cpp", "overlap/overlap_report.h", true},
      {"src/platform/terminal/terminal_backend.cpp", "platform/host/host_machine.h", false},
      {"src/platform/dos_files.cpp", "platform/headless/headless_backend.h", true},
      {"src/shell/startup.cpp", "platform/terminal/terminal_backend.h", true},
      {"src/main.cpp", "platform/terminal/terminal_backend.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!FaultInSource(c.file, c.target).empty(), c.fault) << c.file << " -> " << c.target;
  EXPECT_NE(FaultInTool("platform/headless/headless_backend.h"), "");
  EXPECT_EQ(FaultInTool("calendar/event_table.h"), "");
  EXPECT_NE(FaultInTool("events/events_list.h"), "");
}
