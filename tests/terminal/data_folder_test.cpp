// The start-up's data folder: which one it is, where the shipped data lies, and what a start
// copies into it.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/terminal/data_folder.h"

namespace fs = std::filesystem;
using platform::terminal::FolderHolds;
using platform::terminal::PrepareDataFolder;
using platform::terminal::ShippedDataFolderOf;
using platform::terminal::UserDataFolder;

namespace {

std::string Temporary() {
  char pattern[] = "/tmp/vespra-data-folder-XXXXXX";
  return mkdtemp(pattern);
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every entry of a folder with its bytes, hidden ones included: what a start left there.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    found[entry.path().filename().string()] = entry.is_regular_file() ? Read(entry.path()) : "(folder)";
  return found;
}

// A shipped folder as the installation has it, with a hidden file and a folder it never copies.
std::string Shipped(const std::string& top) {
  const std::string shipped = top + "/share";
  fs::create_directories(shipped + "/extras");
  for (const char* name : {"CTRL.CAL", "HELP.CAL", "MACRO.CAL", "VESPRA.EVT", "VESPRA.NAM", "VESPRA.NOT"})
    Write(shipped + "/" + name, std::string("shipped ") + name);
  Write(shipped + "/.hidden", "not shipped");
  return shipped;
}

// Sets or unsets an environment variable for the life of a test, as it was afterwards.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentVariable() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
    else unsetenv(name_);
  }
  void Set(const char* value) {
    if (value != nullptr) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace

TEST(DataFolder, AFirstStartCopiesEveryShippedFileIntoANewFolder) {
  const std::string top = Temporary();
  const std::string shipped = Shipped(top);
  const std::string folder = top + "/home/user/vespra";  // its parents are missing too
  ASSERT_EQ(PrepareDataFolder(shipped, folder), "");
  const std::map<std::string, std::string> expected = {
      {"CTRL.CAL", "shipped CTRL.CAL"},     {"HELP.CAL", "shipped HELP.CAL"},
      {"MACRO.CAL", "shipped MACRO.CAL"},   {"VESPRA.EVT", "shipped VESPRA.EVT"},
      {"VESPRA.NAM", "shipped VESPRA.NAM"}, {"VESPRA.NOT", "shipped VESPRA.NOT"}};
  EXPECT_EQ(Contents(folder), expected);  // and no new file left beside them
  fs::remove_all(top);
}

TEST(DataFolder, ALaterStartRefreshesTheProgramsTextsAndKeepsTheUsersFiles) {
  struct Case {
    const char* name;
    const char* before;  // nullptr: not in the folder
    const char* after;   // nullptr: still not in the folder
  };
  const Case cases[] = {
      {"CTRL.CAL", "the user's control line", "the user's control line"},
      {"VESPRA.EVT", "the user's events", "the user's events"},
      {"HELP.CAL", "an older help", "shipped HELP.CAL"},
      {"MACRO.CAL", "an older macro", "shipped MACRO.CAL"},
      {"vespra.nam", "the user's names", "the user's names"},  // the program opens it as VESPRA.NAM
      {"VESPRA.NAM", nullptr, nullptr},
      {"VESPRA.NOT", nullptr, "shipped VESPRA.NOT"},  // removed by the user: copied again
      {"MY.EVT", "another file", "another file"},
  };
  const std::string top = Temporary();
  const std::string shipped = Shipped(top);
  const std::string folder = top + "/vespra";
  fs::create_directory(folder);
  for (const Case& c : cases)
    if (c.before != nullptr) Write(folder + "/" + c.name, c.before);
  std::map<std::string, std::string> expected;
  for (const Case& c : cases)
    if (c.after != nullptr) expected[c.name] = c.after;
  ASSERT_EQ(PrepareDataFolder(shipped, folder), "");
  EXPECT_EQ(Contents(folder), expected);
  struct stat refreshed;
  ASSERT_EQ(stat((folder + "/HELP.CAL").c_str(), &refreshed), 0);
  ASSERT_EQ(PrepareDataFolder(shipped, folder), "");
  EXPECT_EQ(Contents(folder), expected) << "the next start";
  struct stat again;
  ASSERT_EQ(stat((folder + "/HELP.CAL").c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, refreshed.st_ino) << "a text already up to date is not written again";
  fs::remove_all(top);
}

// A copy that cannot be written whole, here stopped by a file size limit, leaves the old
// file as it was, or none: never a part of one, nor its new file beside it.
TEST(DataFolder, ACopyThatCannotBeFinishedLeavesNoPartOfIt) {
  const std::string top = Temporary();
  const std::string shipped = top + "/share";
  const std::string folder = top + "/vespra";
  fs::create_directories(shipped);
  fs::create_directories(folder);
  Write(shipped + "/CTRL.CAL", std::string(256, ' ') + "\r\n");
  Write(shipped + "/HELP.CAL", std::string(300, 'h'));
  Write(folder + "/HELP.CAL", "an older help");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const rlimit small{100, saved.rlim_max};
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string fault = PrepareDataFolder(shipped, folder);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(fault.find("cannot copy "), std::string::npos) << fault;
  EXPECT_NE(fault.find(" into " + folder + ": File too large"), std::string::npos) << fault;
  const std::map<std::string, std::string> expected = {{"HELP.CAL", "an older help"}};
  EXPECT_EQ(Contents(folder), expected);
  fs::remove_all(top);
}

TEST(DataFolder, AFolderThatCannotBeMadeOrShippedDataThatCannotBeReadIsNamed) {
  const std::string top = Temporary();
  const std::string shipped = Shipped(top);
  Write(top + "/taken", "a file where the folder would be");
  struct Case {
    std::string shipped, folder, fault;
  };
  const Case cases[] = {
      {top + "/missing", top + "/vespra",
       "cannot read the data shipped in " + top + "/missing: No such file or directory"},
      {shipped, top + "/taken", "cannot create the data folder " + top + "/taken: "},
      {shipped, top + "/taken/vespra", "cannot create the data folder " + top + "/taken/vespra: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string fault = PrepareDataFolder(c.shipped, c.folder);
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault);
  }
  EXPECT_FALSE(fs::exists(top + "/vespra"));
  EXPECT_EQ(Read(top + "/taken"), "a file where the folder would be");
  fs::remove_all(top);
}

TEST(DataFolder, HoldsANameInAnyCaseAndNothingElse) {
  const std::string top = Temporary();
  Write(top + "/ctrl.cal", "");
  Write(top + "/CTRL.CAL.old", "");
  Write(top + "/Help.Cal", "");
  struct Case {
    std::string folder;
    const char* name;
    bool holds;
  };
  const Case cases[] = {
      {top, "CTRL.CAL", true},  {top, "HELP.CAL", true},      {top, "MACRO.CAL", false},
      {top, "CTRL.CA", false},  {top, "CTRL.CAL.OLD", true}, {top + "/none", "CTRL.CAL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderHolds(c.folder, c.name), c.holds) << c.folder << " " << c.name;
  fs::remove_all(top);
}

TEST(DataFolder, TheBuiltProgramReadsTheSourceDataAndAnInstalledOneItsShareFolder) {
  EXPECT_EQ(ShippedDataFolderOf(std::string(VESPRA_BINARY_DIR) + "/vespra"), std::string(VESPRA_SOURCE_DIR) + "/data");
  EXPECT_EQ(ShippedDataFolderOf("/opt/vespra/bin/vespra"), "/opt/vespra/share/vespra");
  EXPECT_EQ(ShippedDataFolderOf("/tmp/stage/usr/local/bin/vespra"), "/tmp/stage/usr/local/share/vespra");
}

TEST(DataFolder, IsTheOneVespraDirNamesElseVespraInTheHomeFolder) {
  EnvironmentVariable chosen("VESPRA_DIR"), home("HOME");
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  struct Case {
    const char* chosen;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/srv/calendar", "/home/ann", "/srv/calendar"},
      {"", "/home/ann", "/home/ann/vespra"},
      {nullptr, "/home/ann/", "/home/ann/vespra"},
      {nullptr, "/", "/vespra"},
      {nullptr, nullptr, std::string(user->pw_dir) + (std::string(user->pw_dir) == "/" ? "" : "/") + "vespra"},
  };
  for (const Case& c : cases) {
    chosen.Set(c.chosen);
    home.Set(c.home);
    EXPECT_EQ(UserDataFolder(), c.folder) << (c.chosen ? c.chosen : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}
