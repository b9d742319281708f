// Paths on the file-selection screens: one too long for its row is cut from the left,
// keeping the drive and the file name or mask, and never runs on into the next row.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/current_file.h"
#include "files/file_selection.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "toolkit/widgets.h"
#include "scripts/macro_file.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

// The file-selection screen for events on C:\folder\HOME.EVT (folder with the host's
// separators), made with every folder on the way.
struct SelectingIn {
  Headless run;
  LastFileGroup group;

  explicit SelectingIn(const std::string& folder) {
    run.Install();
    fs::create_directories(run.DriveC() + "/" + folder);
    std::ofstream(run.DriveC() + "/" + folder + "/HOME.EVT") << "1 2026 12 25  0  0 2026 12 25  0  0 Home\r\n";
    std::string directory = "\\" + folder + "\\";
    for (char& ch : directory)
      if (ch == '/') ch = '\\';
    group = LastFileGroup{"C", directory, "HOME"};
    run.Start([this] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      (void)SelectFile(group, ".EVT", "CALENDAR EVENTS");
    });
  }
};

}  // namespace

TEST(PathToFit, CutsFromTheLeftInWholeFoldersWhereOneFits) {
  struct Case {
    const char* path;
    size_t width;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\CAL\\*.EVT", 12, "C:\\CAL\\*.EVT"},
      {"C:\\ONE\\TWO\\THREE\\*.EVT", 20, "C:...\\THREE\\*.EVT"},
      {"C:\\ONE\\TWO\\THREE\\*.EVT", 15, "C:...HREE\\*.EVT"},  // no whole folder fits
      {"\\ONE\\TWO\\THREE\\", 12, "...\\THREE\\"},
      {"C:\\LONGFOLDER\\", 10, "C:...LDER\\"},
      {"C:\\ONE\\*.EVT", 4, ".EVT"},  // no room for the mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathToFit(c.path, c.width), c.shown);
    EXPECT_LE(PathToFit(c.path, c.width).size(), c.width);
  }
}

TEST(FileListTitle, ALongFolderPathIsCutOnItsRowKeepingTheMask) {
  struct Case {
    std::string folder;
    std::string shown;  // after "DIRECTORY CONTENTS: "
  };
  const std::string a37(37, 'A'), a38(38, 'A'), l60(60, 'L');
  const Case cases[] = {
      {"VESPRA", "C:\\VESPRA\\*.EVT"},
      {a37, "C:\\" + a37 + "\\*.EVT"},  // just fits: up to column 80
      {a38, "C:..." + std::string(35, 'A') + "\\*.EVT"},
      {"FIRST/SECOND/THIRD/FOURTH/FIFTH/SIXTH/SEVENTH", "C:...\\THIRD\\FOURTH\\FIFTH\\SIXTH\\SEVENTH\\*.EVT"},
      {std::string(20, 'A') + "/" + std::string(20, 'B') + "/" + std::string(23, 'C'),
       "C:...\\" + std::string(23, 'C') + "\\*.EVT"},  // the longest directory field
      {l60, "C:..." + std::string(35, 'L') + "\\*.EVT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    SelectingIn s(c.folder);
    s.run.Keys({Down, Down, Down, F(2)});
    const ScreenView screen = s.run.Screen();
    ASSERT_EQ(screen.Text(1, 1, 8), " V7-DIRC") << screen.Dump();
    const std::string title = "DIRECTORY CONTENTS: " + c.shown;
    EXPECT_EQ(screen.Text(15, 2, 66), title + std::string(66 - title.size(), ' '));
    EXPECT_EQ(screen.Row(3), std::string(80, ' '));
    EXPECT_EQ(screen.Text(3, 5, 21), "  1   HOME.EVT       ");
  }
}

TEST(DeleteConfirmation, ALongPathIsCutToEndByTheLastColumn) {
  std::string rowBelow;  // as a short path leaves it
  {
    SelectingIn shortPath("VESPRA");
    shortPath.run.Keys({Del});
    rowBelow = shortPath.run.Screen().Row(8);
  }
  const std::string folder = std::string(30, 'A') + "/" + std::string(30, 'B');
  SelectingIn s(folder);
  s.run.Keys({Del});
  const ScreenView screen = s.run.Screen();
  ASSERT_EQ(screen.Text(20, 10, 39), "ARE YOU SURE THAT YOU WANT TO DO THIS ?") << screen.Dump();
  const std::string shown = "C:...\\" + std::string(30, 'B') + "\\HOME.EVT";
  EXPECT_EQ(screen.Text(10, 7, 71), shown + std::string(71 - shown.size(), ' '));
  EXPECT_EQ(screen.Row(8), rowBelow);
  s.run.Keys({'n'});
  EXPECT_TRUE(fs::exists(s.run.DriveC() + "/" + folder + "/HOME.EVT"));
}
