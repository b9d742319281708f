// The layers point down only: platform <- calendar (the engine) <- toolkit <- scripts <- files
// <- the features (overlap <- events <- views; names; calc) <- shell (main menu, calendar
// menu, CTRL.CAL) <- main. A file may include its own folder and the folders below it; a
// feature reaches another feature only through a screen's entry function named here, and the
// folders of src/ form no cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The subsystem folders of src/ and their height; the features stand side by side.
const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"calendar", 1}, {"toolkit", 2}, {"scripts", 3}, {"files", 4},
    {"overlap", 5},  {"events", 5},   {"views", 5},   {"names", 5},   {"calc", 5},
    {"shell", 6},
};

// The one screen of a feature that includes another feature's entry function, the header
// that declares it, and why.
struct EntryFunction {
  std::string file, header, reason;
};
const std::vector<EntryFunction> kEntryFunctions = {
    {"events/events_list.cpp", "overlap/overlap_span.h", "StartOverlapCheck(mode, row) on Shift+F7 and Shift+F8"},
    {"views/month_view.cpp", "events/event_commands.h",
     "EditEvent(mode, row, model) and DeleteEvent(row): the month view adds, changes and deletes"},
    {"views/month_view.cpp", "events/standard_activation.h", "SwitchStandardEvent(row, to): Alt+Z in the month view"},
};

bool IsEntryFunction(const std::string& file, const std::string& header) {
  for (const EntryFunction& entry : kEntryFunctions)
    if (entry.file == file && entry.header == header) return true;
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
  if (kLayer.at(it) == kLayer.at(me) && !IsEntryFunction(inSrc, target)) return "points sideways";
  return "";
}

// Folder -> the folders its files include, without the folder itself.
using FolderGraph = std::map<std::string, std::set<std::string>>;

FolderGraph FolderGraphOf(const std::vector<Include>& includes) {
  FolderGraph graph;
  for (const Include& include : includes) {
    const std::string me = FirstFolder(include.file.substr(4)), it = FirstFolder(include.target);
    if (me != it) graph[me].insert(it);
  }
  return graph;
}

// Depth first: a folder met again while it is still on the path closes a cycle, which `path`
// then ends with.
bool ReachesItself(const FolderGraph& graph, const std::string& folder, std::vector<std::string>& path,
                   std::set<std::string>& finished) {
  if (finished.count(folder)) return false;
  const bool onPath = std::find(path.begin(), path.end(), folder) != path.end();
  path.push_back(folder);
  if (onPath) return true;
  if (const auto out = graph.find(folder); out != graph.end())
    for (const std::string& next : out->second)
      if (ReachesItself(graph, next, path, finished)) return true;
  path.pop_back();
  finished.insert(folder);
  return false;
}

// A cycle as the folders that close it ("events -> views -> events"), or "" when there is none.
std::string CycleIn(const FolderGraph& graph) {
  std::set<std::string> finished;
  for (const auto& [folder, targets] : graph) {
    std::vector<std::string> path;
    if (!ReachesItself(graph, folder, path, finished)) continue;
    const auto start = std::find(path.begin(), path.end(), path.back());
    std::string text;
    for (auto step = start; step != path.end(); ++step) text += (text.empty() ? "" : " -> ") + *step;
    return text;
  }
  return "";
}

// The tools stand on the engine, the platform with their own batch backend, and their own
// lib/; never on the screens, their program table or a test backend.
std::string FaultInTool(const std::string& target) {
  if (target.rfind("platform/headless/", 0) == 0 || target.rfind("platform/terminal/", 0) == 0)
    return "a tool runs on the batch backend";
  const std::string folder = FirstFolder(target);
  if (folder != "calendar" && folder != "platform" && folder != "lib")
    return "a tool stands on the engine and the platform only";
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

// A named entry function that its file no longer includes would let the next one in unseen.
TEST(IncludeLayers, EveryNamedEntryFunctionIsStillIncluded) {
  const std::vector<Include> includes = IncludesUnder("src");
  for (const EntryFunction& entry : kEntryFunctions) {
    const bool included = std::any_of(includes.begin(), includes.end(), [&](const Include& include) {
      return include.file == "src/" + entry.file && include.target == entry.header;
    });
    EXPECT_TRUE(included) << entry.file << " -> " << entry.header << " (" << entry.reason << ")";
  }
}

TEST(IncludeLayers, TheFoldersOfTheProgramFormNoCycle) {
  const FolderGraph graph = FolderGraphOf(IncludesUnder("src"));
  EXPECT_GT(graph.size(), 8u);  // the walk found the folders
  EXPECT_EQ(CycleIn(graph), "");
}

TEST(IncludeLayers, TheCycleCheckFindsACycleInASmallGraph) {
  struct Case { const char* what; FolderGraph graph; const char* cycle; };
  const Case cases[] = {
      {"a chain", {{"a", {"b"}}, {"b", {"c"}}}, ""},
      {"a diamond: two ways to one folder", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}}, ""},
      {"two folders include each other", {{"a", {"b"}}, {"b", {"a"}}}, "a -> b -> a"},
      {"a cycle of three below a folder outside it",
       {{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}}, "b -> c -> d -> b"},
      {"a cycle reached only through a finished folder", {{"a", {"c"}}, {"b", {"c", "d"}}, {"d", {"b"}}},
       "b -> d -> b"},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleIn(c.graph), c.cycle) << c.what;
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
      {"src/shell/calendar_menu.cpp", "calc/date_calculator.h", false},
      {"src/events/events_list.cpp", "calc/date_calculator.h", true},
      {"src/shell/calendar_menu.cpp", "views/year_view.h", false},
      {"src/events/events_list.cpp", "views/year_view.h", true},
      {"src/shell/calendar_menu.cpp", "views/month_view.h", false},
      {"src/views/month_view.cpp", "events/event_commands.h", false},
      {"src/views/month_view.cpp", "events/event_screen.h", true},
      {"src/views/month_view.cpp", "events/events_list.h", true},
      {"src/views/month_page.cpp", "events/event_screen.h", true},
      {"src/views/month_view.cpp", "shell/calendar_menu.h", true},
      {"src/views/month_view.cpp", "events/events_file.h", true},
      {"src/events/event_screen.cpp", "views/month_view.h", true},
      {"src/overlap/overlap_span.cpp", "events/event_screen.h", true},
      {"src/names/names_list.cpp", "events/events_list.h", true},
      {"src/events/events_list.cpp", "overlap/overlap_span.h", false},
      {"src/events/events_list.cpp", "overlap/overlap_report.h", true},
      {"src/platform/terminal/terminal_backend.cpp", "platform/host/host_machine.h", false},
      {"src/platform/dos_files.cpp", "platform/headless/headless_backend.h", true},
      {"src/shell/startup.cpp", "platform/terminal/terminal_backend.h", true},
      {"src/main.cpp", "platform/terminal/terminal_backend.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!FaultInSource(c.file, c.target).empty(), c.fault) << c.file << " -> " << c.target;
}

TEST(IncludeLayers, TheCheckTellsWhatAToolMayInclude) {
  struct Case { const char* target; bool fault; };
  const Case cases[] = {
      {"calendar/event_table.h", false},      {"calendar/overlap_walk.h", false},
      {"platform/dos_files.h", false},        {"platform/batch/batch_backend.h", false},
      {"lib/tool_events.h", false},           {"platform/headless/headless_backend.h", true},
      {"platform/terminal/terminal_backend.h", true},
      {"files/program_table.h", true},        {"events/events_list.h", true},
      {"views/month_view.h", true},           {"overlap/overlap_report.h", true},
      {"toolkit/screen.h", true},             {"scripts/screen_script.h", true},
      {"shell/main_menu.h", true},
  };
  for (const Case& c : cases) EXPECT_EQ(!FaultInTool(c.target).empty(), c.fault) << c.target;
}
