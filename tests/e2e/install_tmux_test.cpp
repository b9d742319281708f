// `make install` staged in a temporary folder, as a packager's build does it, then the
// installed program started as a user starts it: in any folder, with a home of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tmux_session.h"

namespace fs = std::filesystem;

using namespace e2e;

namespace {

std::string NewFolder() {
  char pattern[] = "/tmp/vespra-install-XXXXXX";
  return mkdtemp(pattern);
}

std::string SourceData() { return std::string(VESPRA_SOURCE_DIR) + "/data"; }

// The build's install rules under DESTDIR, with the prefix a distribution uses.
std::string StageInstall(const std::string& stage) {
  return Shell("DESTDIR='" + stage + "' cmake --install '" + VESPRA_BINARY_DIR + "' --prefix /usr 2>&1; echo status $?");
}

std::map<std::string, std::string> FilesOf(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadAll(entry.path().string());
  return files;
}

// The user's environment: a home of the test's own, and no data folder chosen.
std::string UserWithHome(const std::string& home) { return "env -u VESPRA_DIR HOME='" + home + "'"; }

// Starts the program in the folder, goes to the main menu and leaves; the pane at the menu.
std::string ToTheMainMenuAndOut(const std::string& folder, const std::string& program,
                                const std::string& environment) {
  fs::remove(folder + "/exit-code");
  TmuxSession tmux(folder);
  tmux.Start(program, environment);
  if (!PastTheWelcomePages(tmux)) return "not at the main menu:\n" + tmux.Pane();
  const std::string pane = tmux.Pane();
  if (!OutOfTheProgram(tmux)) return "not out of the program:\n" + tmux.Pane();
  if (ReadAll(folder + "/exit-code") != "0\n") return "ended with " + ReadAll(folder + "/exit-code");
  return pane;
}

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    stage_ = NewFolder();
    const std::string output = StageInstall(stage_);
    ASSERT_NE(output.find("status 0"), std::string::npos) << output;
  }
  void TearDown() override {
    if (!stage_.empty()) fs::remove_all(stage_);
  }
  std::string Program() const { return stage_ + "/usr/bin/vespra"; }

  std::string stage_;
};

}  // namespace

TEST_F(Installed, PutsTheProgramTheToolsAndTheShippedDataUnderThePrefix) {
  for (const char* tool : {"vespra", "vespra-agenda", "vespra-conflicts", "vespra-ics"}) {
    SCOPED_TRACE(tool);
    const bool built = std::string(tool) == "vespra" ||
                       fs::exists(std::string(VESPRA_BINARY_DIR) + "/tools/" + tool);  // vespra-ics needs libical
    EXPECT_EQ(access((stage_ + "/usr/bin/" + tool).c_str(), X_OK) == 0, built);
  }
  EXPECT_EQ(FilesOf(stage_ + "/usr/share/vespra"), FilesOf(SourceData()));
}

// The first start in a folder without CTRL.CAL makes ~/vespra from the installed data and
// runs there; the next keeps what the user changed and refreshes the program's texts.
TEST_F(Installed, StartsInTheUsersDataFolderAndKeepsTheirFilesThere) {
  const std::string home = NewFolder(), empty = NewFolder();
  const std::string data = home + "/vespra";
  std::string pane = ToTheMainMenuAndOut(empty, Program(), UserWithHome(home));
  EXPECT_NE(pane.find("SOUND IS ON"), std::string::npos) << pane;
  std::map<std::string, std::string> files = FilesOf(data);
  const std::map<std::string, std::string> shipped = FilesOf(stage_ + "/usr/share/vespra");
  ASSERT_EQ(files.size(), shipped.size());
  for (const auto& [name, bytes] : shipped) {
    if (name == "CTRL.CAL") continue;
    EXPECT_EQ(files[name], bytes) << name;
  }
  ASSERT_EQ(files["CTRL.CAL"].size(), 258u);
  EXPECT_NE(files["CTRL.CAL"].find(" C \\vespra\\ "), std::string::npos) << files["CTRL.CAL"];  // adopted
  EXPECT_FALSE(fs::exists(empty + "/CTRL.CAL"));

  std::string control = files["CTRL.CAL"];
  control[18] = 'N';  // sound off
  std::string events = files["VESPRA.EVT"];
  events.replace(36, 11, "Dentist Ann");
  std::ofstream(data + "/CTRL.CAL", std::ios::binary | std::ios::trunc) << control;
  std::ofstream(data + "/VESPRA.EVT", std::ios::binary | std::ios::trunc) << events;
  std::ofstream(data + "/MACRO.CAL", std::ios::binary | std::ios::trunc) << "an older MACRO.CAL\r\n";
  pane = ToTheMainMenuAndOut(empty, Program(), UserWithHome(home));
  EXPECT_NE(pane.find("( Sound is Off )"), std::string::npos) << pane;
  files = FilesOf(data);
  EXPECT_EQ(files["CTRL.CAL"][18], 'N');
  EXPECT_EQ(files["VESPRA.EVT"], events);
  EXPECT_EQ(files["MACRO.CAL"], shipped.at("MACRO.CAL"));
  fs::remove_all(home);
  fs::remove_all(empty);
}

TEST_F(Installed, StartsInAFolderThatHoldsCtrlCal) {
  const std::string home = NewFolder(), calendar = InstalledFolder();
  const std::string pane = ToTheMainMenuAndOut(calendar, Program(), UserWithHome(home));
  EXPECT_NE(pane.find("V7-MAIN"), std::string::npos) << pane;
  const std::string control = ReadAll(calendar + "/CTRL.CAL");
  EXPECT_NE(control.find(fs::path(calendar).filename().string() + "\\"), std::string::npos) << control;
  EXPECT_FALSE(fs::exists(home + "/vespra"));
  fs::remove_all(home);
  fs::remove_all(calendar);
}

// A data folder that cannot be made ends the start before the terminal is touched.
TEST_F(Installed, SaysSoWhenTheDataFolderCannotBeMade) {
  const std::string top = NewFolder();
  std::ofstream(top + "/home", std::ios::binary) << "a file, not a folder";
  const std::string output =
      Shell("cd '" + top + "' && " + UserWithHome(top + "/home") + " '" + Program() + "' 2>&1; echo status $?");
  EXPECT_EQ(output, "vespra: cannot create the data folder " + top +
                        "/home/vespra: Not a directory (VESPRA_DIR names another)\nstatus 1\n");
  fs::remove_all(top);
}

// `make run DIR=...`: the build tree's program on the source data, in the folder VESPRA_DIR names.
TEST(BuiltProgram, PreparesTheFolderVespraDirNamesFromTheSourceData) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string home = NewFolder(), empty = NewFolder();
  const std::string chosen = home + "/calendars/vespra";
  const std::string pane = ToTheMainMenuAndOut(empty, std::string(VESPRA_BINARY_DIR) + "/vespra",
                                               "env HOME='" + home + "' VESPRA_DIR='" + chosen + "'");
  EXPECT_NE(pane.find("V7-MAIN"), std::string::npos) << pane;
  std::map<std::string, std::string> files = FilesOf(chosen), shipped = FilesOf(SourceData());
  files.erase("CTRL.CAL");
  shipped.erase("CTRL.CAL");
  EXPECT_EQ(files, shipped);
  EXPECT_TRUE(fs::exists(chosen + "/CTRL.CAL"));
  EXPECT_FALSE(fs::exists(home + "/vespra"));
  fs::remove_all(home);
  fs::remove_all(empty);
}
