// The file list's title names the folder it lists: a path too long for its row is cut from
// the left, keeping the drive and the file mask, and never runs on into the next row.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/current_file.h"
#include "files/file_selection.h"
#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"

namespace fs = std::filesystem;
using namespace harness;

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
    std::string folder;  // from the root of C:, with the host's separators
    std::string shown;   // after "DIRECTORY CONTENTS: "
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
    Headless run;
    run.Install();
    fs::create_directories(run.DriveC() + "/" + c.folder);
    std::ofstream(run.DriveC() + "/" + c.folder + "/HOME.EVT") << "1 2026 12 25  0  0 2026 12 25  0  0 Home\r\n";
    std::string directory = "\\" + c.folder + "\\";
    for (char& ch : directory)
      if (ch == '/') ch = '\\';
    LastFileGroup group{"C", directory, "HOME"};
    run.Start([&group] {
      LoadHelpFile("HELP.CAL");
      LoadMacroFile("MACRO.CAL");
      (void)SelectFile(group, ".EVT", "CALENDAR EVENTS");
    });
    run.Keys({Down, Down, Down, F(2)});
    const ScreenView screen = run.Screen();
    ASSERT_EQ(screen.Text(1, 1, 8), " V7-DIRC") << screen.Dump();
    const std::string title = "DIRECTORY CONTENTS: " + c.shown;
    EXPECT_EQ(screen.Text(15, 2, 66), title + std::string(66 - title.size(), ' '));
    EXPECT_EQ(screen.Row(3), std::string(80, ' '));
    EXPECT_EQ(screen.Text(3, 5, 21), "  1   HOME.EVT       ");
  }
}
