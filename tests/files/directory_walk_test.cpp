#include "files/directory_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"

namespace fs = std::filesystem;

namespace {

void Touch(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "x\r\n";
}

std::vector<std::string> Walk(const std::string& drive, const std::string& pattern) {
  std::vector<std::string> found;
  WalkState walk;
  MatchingFile file;
  while (NextMatchingFile(drive, pattern, walk, file))
    found.push_back(file.directory + file.name + file.extension);
  EXPECT_EQ(walk.phase, WalkState::kDone);
  EXPECT_TRUE(walk.driveReady);
  return found;
}

// The drive C: of these tests: a few folders, a hidden one, a link back up, a file that the
// pattern CTRL.CAL finds in three places.
void SmallTree(const std::string& c) {
  Touch(c + "/CTRL.CAL");
  Touch(c + "/A/AA.NAM");
  Touch(c + "/A/B/Y.NAM");
  Touch(c + "/A/B/ctrl.cal");
  Touch(c + "/A/Z.NAM");
  Touch(c + "/A/NOTES.NOT");
  Touch(c + "/P/Q/CTRL.CAL");
  Touch(c + "/.hidden/CTRL.CAL");
  Touch(c + "/P/CTRL.CAL.OLD");
  fs::create_directory_symlink(c + "/A", c + "/A/B/UP");
}

}  // namespace

TEST(DirectoryWalk, FindsMatchingFilesDepthFirstInEveryFolder) {
  harness::Headless run;
  SmallTree(run.DriveC());
  EXPECT_EQ(Walk("C:", "ctrl.cal"),
            (std::vector<std::string>{"\\A\\B\\ctrl.cal", "\\CTRL.CAL", "\\P\\Q\\CTRL.CAL"}));
  EXPECT_EQ(Walk("C:", "*.NAM"),
            (std::vector<std::string>{"\\A\\AA.NAM", "\\A\\B\\Y.NAM", "\\A\\Z.NAM"}));
  EXPECT_EQ(Walk("C:", "*.*"),
            (std::vector<std::string>{"\\A\\AA.NAM", "\\A\\B\\ctrl.cal", "\\A\\B\\Y.NAM",
                                      "\\A\\NOTES.NOT", "\\A\\Z.NAM", "\\CTRL.CAL",
                                      "\\P\\Q\\CTRL.CAL"}));
  EXPECT_TRUE(Walk("C:", "*.EVT").empty());
}

TEST(DirectoryWalk, TheCurrentDriveIsTheDefault) {
  harness::Headless run;  // the current directory is C:\VESPRA
  SmallTree(run.DriveC());
  Touch(run.DriveD() + "/CTRL.CAL");
  EXPECT_EQ(Walk("", "CTRL.CAL").size(), 3u);
  EXPECT_EQ(Walk("D:", "CTRL.CAL"), std::vector<std::string>{"\\CTRL.CAL"});
}

TEST(DirectoryWalk, PassesOverWhatIsDeeperThanThirtyLevelsOrSixtySevenCharacters) {
  harness::Headless run;
  std::string deep = run.DriveC(), path = "\\";
  std::vector<std::string> expected;  // the folder is entered before its file is met
  for (int level = 1; level <= 30; ++level) {
    deep += "/D";
    path += "D\\";
    Touch(deep + "/L" + std::to_string(level) + ".NAM");
    if (level <= 29) expected.insert(expected.begin(), path + "L" + std::to_string(level) + ".NAM");
  }
  const std::string c = run.DriveC();
  Touch(c + "/" + std::string(65, 'w') + "/WIDE.NAM");    // "\" + 65 + "\" is 67
  Touch(c + "/" + std::string(66, 'x') + "/WIDER.NAM");   // one too many
  expected.push_back("\\" + std::string(65, 'w') + "\\WIDE.NAM");
  EXPECT_EQ(Walk("C:", "*.NAM"), expected);  // 29 levels below the root, and 67 characters
}

TEST(DirectoryWalk, AMissingDriveEndsTheWalkAndSaysSo) {
  harness::Headless run;
  WalkState walk;
  MatchingFile file;
  EXPECT_FALSE(NextMatchingFile("Q:", "*.*", walk, file));
  EXPECT_EQ(walk.phase, WalkState::kDone);
  EXPECT_FALSE(walk.driveReady);
}
