#include "files/file_selection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/current_file.h"
#include "harness/headless_run.h"
#include "harness/selection_run.h"
#include "toolkit/widgets.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

const std::string kHome = "1 2026 12 25  0  0 2026 12 25  0  0 Home file\r\n";
const std::string kOther = "1 2026 12 26  0  0 2026 12 26  0  0 Other file\r\n";

bool Shows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

// The installation on drive C: with two events files in C:\VESPRA and one in C:\A, and
// the file-selection screen started for events on the group given.
struct Selecting : SelectionRun {
  Selecting() {
    run.WriteFile("HOME.EVT", kHome);
    run.WriteFile("OTHER.EVT", kOther);
    fs::create_directories(run.DriveC() + "/A");
    std::ofstream(run.DriveC() + "/A/AWAY.EVT") << kOther;
  }
  std::string Message() const { return run.Screen().Text(26, 17, 30); }
};

}  // namespace

TEST(FileSelection, EnterOpensTheOfferedFile) {
  Selecting s;
  s.Start();
  const ScreenView screen = s.run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-DDFM") << screen.Dump();
  EXPECT_EQ(screen.Text(25, 3, 31), "CALENDAR EVENTS FILE  ( *.EVT )");
  EXPECT_EQ(screen.Foreground(25, 3), 14);
  EXPECT_EQ(screen.Foreground(48, 3), 15);  // the mask in Normal
  EXPECT_EQ(screen.Text(25, 7, 24), " <ENTER>: Open File     ");
  EXPECT_EQ(screen.Foreground(21, 7), 128);  // the highlighted option's marker blinks
  EXPECT_EQ(screen.Text(25, 9, 3), " C ");
  EXPECT_EQ(screen.Text(25, 11, 10), " \\VESPRA\\ ");
  EXPECT_EQ(screen.Text(25, 14, 13), " HOME.EVT    ");
  EXPECT_EQ(screen.Text(57, 1, 18), "avail.mem.=600,000");
  EXPECT_EQ(screen.Char(19, 5), 201);
  EXPECT_EQ(screen.Char(68, 16), 188);
  s.run.Keys({Enter});
  ASSERT_TRUE(s.run.ExitCode().has_value()) << screen.Dump();
  EXPECT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\HOME.EVT");
  EXPECT_EQ(s.group.directory, PadRight("\\VESPRA\\", 67));
  EXPECT_EQ(s.group.name, "HOME    ");
}

TEST(FileSelection, EscapeLeavesWithoutAFile) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, Esc});
  ASSERT_TRUE(s.run.ExitCode().has_value());
  EXPECT_EQ(s.result, Selection::kEscaped);
}

TEST(FileSelection, F2OnTheFileOptionPicksAnotherAndEnterOpensIt) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, Down});
  EXPECT_EQ(s.run.Screen().Text(25, 7, 24), " <F10>: Open File       ");
  s.run.Keys({F(2)});
  const ScreenView screen = s.run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-DIRC");
  EXPECT_EQ(screen.Text(15, 2, 35), "DIRECTORY CONTENTS: C:\\VESPRA\\*.EVT");
  EXPECT_EQ(screen.Text(3, 5, 21), "  1   HOME.EVT       ");
  EXPECT_EQ(screen.Foreground(5, 5), 14 + 128);  // the entry that was current blinks
  EXPECT_EQ(screen.Background(8, 5), 7);         // and is highlighted
  EXPECT_EQ(screen.Text(3, 6, 21), "  2   OTHER.EVT      ");
  EXPECT_EQ(screen.Text(15, 21, 29), " - end -      1 of 3 (max 50)");
  s.run.Keys({Down, Enter});
  EXPECT_EQ(s.run.Screen().Text(25, 14, 13), " OTHER.EVT   ");
  EXPECT_EQ(s.run.Screen().Foreground(21, 7), 128);  // back on option 1
  s.run.Keys({Enter});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\OTHER.EVT");
}

TEST(FileSelection, TheDirectoryListMarksTheCurrentDirectory) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, Enter});  // Enter on the directory option opens its menu
  EXPECT_TRUE(Shows(s.run, "DIRECTORY OF THE FILE"));
  s.run.Keys({Esc, F(2)});
  const ScreenView screen = s.run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-DIRL");
  EXPECT_EQ(screen.Text(15, 2, 49), "DIRECTORIES ON DRIVE \"C\" CONTAINING \"*.EVT\" Files");
  EXPECT_EQ(screen.Text(3, 5, 10), "  1   \\A\\ ");
  EXPECT_EQ(screen.Text(3, 6, 15), "  2   \\VESPRA\\ ");
  EXPECT_EQ(screen.Foreground(5, 6), 14 + 128);
  EXPECT_EQ(screen.Foreground(5, 5), 14);
  EXPECT_EQ(screen.Background(9, 6), 7);
  s.run.Keys({Up, Enter});
  EXPECT_EQ(s.run.Screen().Text(25, 11, 5), " \\A\\ ");
  EXPECT_EQ(s.run.Screen().Foreground(21, 14), 128);  // the file option is next
  s.run.Keys({F(2), Enter, F(10)});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\A\\AWAY.EVT");
}

TEST(FileSelection, F9MakesACopyUnderTheTypedNameWithoutItsBlanks) {
  Selecting s;
  s.Start();
  s.run.Keys({F(9)});
  EXPECT_EQ(s.run.Screen().Text(25, 7, 24), " Key File Name, <ENTER> ");
  EXPECT_EQ(s.run.Screen().Text(40, 14, 14), " --> Copy to: ");
  EXPECT_EQ(s.run.Screen().CursorColumn(), 56);
  s.run.Keys({"my cal"});
  EXPECT_EQ(s.run.Screen().Text(56, 14, 8), "MY CAL  ");
  s.run.Keys({Enter});
  EXPECT_EQ(s.Message(), "New File Successfully Created ");
  EXPECT_EQ(s.run.ReadFile("MYCAL.EVT"), kHome);
  EXPECT_EQ(s.run.Screen().Text(25, 14, 13), " MYCAL.EVT   ");
  s.run.Keys({Enter});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\MYCAL.EVT");
}

TEST(FileSelection, ACopyNeverWritesOverAFileADeviceOrABadName) {
  struct Case { const char* typed; const char* message; };
  const Case cases[] = {
      {"OTHER", "ERR: File already exists      "},
      {"NUL", "ERR: Selected name is a device"},
      {"A*B", "ERR: Output name not valid    "},
      {"A?", "ERR: Output name not valid    "},
      {"A\\B", "ERR: Output name not valid    "},
      {"A/B", "ERR: Output name not valid    "},
      {"C:X", "ERR: Output name not valid    "},
      {"", "Key new file name, or <ESC>   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Selecting s;
    fs::create_symlink("/dev/null", s.run.DataDir() + "/NUL.EVT");
    const auto before = std::distance(fs::recursive_directory_iterator(s.run.DriveC()),
                                      fs::recursive_directory_iterator());
    s.Start();
    s.run.Keys({F(9), c.typed, Enter});
    EXPECT_EQ(s.Message(), c.message);
    EXPECT_EQ(s.run.ReadFile("OTHER.EVT"), kOther);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(s.run.DriveC()),
                            fs::recursive_directory_iterator()),
              before);
    EXPECT_EQ(s.run.Screen().Text(40, 14, 14), " --> Copy to: ");  // still typing
  }
}

TEST(FileSelection, ACopyWhoseSourceIsGoneLeavesTheNewNameWithTheLowBeep) {
  Selecting s;
  s.group.name = "NOFILE";
  s.Start();
  s.run.Keys({F(9), "NEW"});
  s.run.ClearTones();
  s.run.Keys({Enter});
  EXPECT_EQ(s.Message(), "ERR: Source file not found    ");
  EXPECT_FALSE(s.run.FileExists("NEW.EVT"));
  EXPECT_EQ(s.run.Screen().Text(40, 14, 26), std::string(26, ' '));  // typing is over
  EXPECT_EQ(s.run.Screen().Text(25, 14, 13), " NOFILE.EVT  ");
  EXPECT_EQ(s.run.Tones().back(), (platform::RecordedTone{523, 15}));
}

TEST(FileSelection, EscapeGivesUpTheNewNameAndAFullStopIsRefused) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, F(9), "A."});
  EXPECT_EQ(s.run.Screen().Text(56, 14, 8), "A       ");
  s.run.Keys({Esc});
  EXPECT_EQ(s.Message(), " OK, Action abandoned         ");
  EXPECT_EQ(s.run.Screen().Foreground(21, 9), 128);  // back on the drive option
  EXPECT_EQ(s.run.Screen().Text(40, 14, 26), std::string(26, ' '));
}

TEST(FileSelection, DeleteWithNoThenWithYesThenTheGoneFileCannotBeOpened) {
  Selecting s;
  s.Start();
  s.run.Keys({Del});
  EXPECT_EQ(s.run.Screen().Text(30, 7, 18), "C:\\VESPRA\\HOME.EVT");
  EXPECT_EQ(s.run.Screen().Foreground(30, 7), 15);  // on the screen's own blue
  EXPECT_EQ(s.run.Screen().Background(30, 7), 1);
  EXPECT_EQ(s.run.Screen().Text(20, 10, 39), "ARE YOU SURE THAT YOU WANT TO DO THIS ?");
  EXPECT_EQ(s.run.Screen().Background(42, 12), 7);  // No preselected
  s.run.Keys({Enter});
  EXPECT_EQ(s.Message(), " OK, Action abandoned         ");
  EXPECT_EQ(s.run.Screen().Text(25, 14, 13), " HOME.EVT    ");
  EXPECT_TRUE(s.run.FileExists("HOME.EVT"));
  s.run.Keys({Del, 'y'});
  EXPECT_EQ(s.Message(), "File successfully deleted     ");
  EXPECT_FALSE(s.run.FileExists("HOME.EVT"));
  EXPECT_EQ(s.run.Screen().Text(25, 14, 13), " \"GONE\".EVT  ");
  s.run.ClearTones();
  s.run.Keys({Enter});
  EXPECT_EQ(s.result, Selection::kRunning);
  EXPECT_EQ(s.Message(), "ERR: Source file not found    ");
  EXPECT_EQ(s.run.Tones().back(), (platform::RecordedTone{523, 15}));  // the low beep
}

TEST(FileSelection, FilesThatCannotBeOpenedEachGiveTheirMessage) {
  struct Case { const char* what; LastFileGroup group; const char* message; };
  const Case cases[] = {
      {"read-only", {"C", "\\VESPRA\\", "LOCKED"}, "Read-only file, can't update  "},
      {"no such file", {"C", "\\VESPRA\\", "NONE"}, "ERR: Source file not found    "},
      {"a directory that vanished", {"C", "\\GONE\\", "HOME"}, "ERR: Directory not found      "},
      {"a drive that is not there", {"Q", "\\VESPRA\\", "HOME"}, "ERR: Disk drive not ready     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selecting s;
    s.run.WriteFile("LOCKED.EVT", kHome);
    chmod((s.run.DataDir() + "/LOCKED.EVT").c_str(), 0444);
    s.group = c.group;
    s.Start();
    s.run.Keys({Enter});
    EXPECT_EQ(s.Message(), c.message);
    EXPECT_EQ(s.result, Selection::kRunning);
    EXPECT_EQ(s.group.name, PadRight(c.group.name, 8));  // stored even so
    s.run.Keys({Down, Down, Down, F(2)});  // the screen goes on
    if (Shows(s.run, "V7-DIRC")) s.run.Keys({Esc});
    s.run.Keys({Esc});
    EXPECT_EQ(s.result, Selection::kEscaped);
  }
}

TEST(FileSelection, TheDriveOptionsMenuAndPickerThenADriveWithoutSuchFiles) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Enter});
  EXPECT_TRUE(Shows(s.run, "DRIVE OF THE FILE"));
  s.run.Keys({F(2)});  // the menu hands F2 on: the picker opens
  EXPECT_EQ(s.run.Screen().Text(1, 1, 9), " V7-DRIVE");
  s.run.Keys({Esc});
  EXPECT_EQ(s.run.Screen().Foreground(21, 11), 128);  // the directory option, even after Esc
  EXPECT_EQ(s.run.Screen().Text(25, 9, 3), " C ");
  s.run.Keys({Up, F(2), Right, Enter});
  EXPECT_EQ(s.run.Screen().Text(25, 9, 3), " D ");
  s.run.ClearTones();
  s.run.Keys({F(2)});  // drive D: holds no events file anywhere
  EXPECT_EQ(s.run.Screen().Text(25, 11, 8), " -None- ");
  EXPECT_EQ(s.run.Tones().back(), (platform::RecordedTone{784, 12}));
  s.run.Keys({F(10)});
  EXPECT_EQ(s.Message(), "ERR: Directory not found      ");
}

TEST(FileSelection, AnEmptyFileListGivesNoneOrTheMessageForItsResult) {
  struct Case { const char* what; LastFileGroup group; const char* message; const char* name; };
  const Case cases[] = {
      {"no such files", {"C", "\\EMPTY\\", "HOME"}, "ERR: Source file not found    ", " -None-.EVT  "},
      {"a directory that vanished", {"C", "\\GONE\\", "HOME"}, "ERR: Directory not found      ",
       " HOME.EVT    "},
      {"a drive that is not there", {"Q", "\\", "HOME"}, "ERR: Disk drive not ready     ",
       " HOME.EVT    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selecting s;
    fs::create_directories(s.run.DriveC() + "/EMPTY");
    s.group = c.group;
    s.Start();
    s.run.Keys({Down, Down, Down});
    s.run.ClearTones();
    s.run.Keys({F(2)});
    EXPECT_EQ(s.Message(), c.message);
    EXPECT_EQ(s.run.Screen().Text(25, 14, 13), c.name);
    EXPECT_EQ(s.run.Tones().back(), (platform::RecordedTone{784, 12}));
    const bool none = std::string(c.name) == " -None-.EVT  ";
    EXPECT_EQ(s.run.Screen().Foreground(21, none ? 7 : 14), 128);  // "-None-" goes on to Open
  }
}

TEST(FileSelection, F10OnTheDirectoryOptionOpensAtOnce) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, F(10)});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\HOME.EVT");
}

TEST(FileSelection, TheDirectoryListIsBuiltOncePerVisitAndAgainForAnotherDrive) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, F(2)});
  EXPECT_EQ(s.run.Screen().Text(15, 21, 29), " - end -      2 of 2 (max 30)");
  fs::create_directories(s.run.DriveC() + "/B");
  std::ofstream(s.run.DriveC() + "/B/LATE.EVT") << kOther;
  s.run.Keys({Esc, F(2)});
  EXPECT_EQ(s.run.Screen().Text(15, 21, 29), " - end -      2 of 2 (max 30)");
  s.run.Keys({Esc, Up, F(2), Right, Enter, F(2)});  // drive D: holds none
  EXPECT_EQ(s.run.Screen().Text(25, 11, 8), " -None- ");
  s.run.Keys({Up, Up, F(2), Left, Enter, F(2)});  // back on C:
  EXPECT_EQ(s.run.Screen().Text(15, 21, 29), " - end -      1 of 3 (max 30)");
  EXPECT_EQ(s.run.Screen().Text(3, 6, 10), "  2   \\B\\ ");
}

TEST(FileSelection, TheRootDirectoryIsNamedInTheDirectoryList) {
  Selecting s;
  std::ofstream(s.run.DriveC() + "/TOP.EVT") << kOther;
  s.Start();
  s.run.Keys({Down, Down, F(2)});
  EXPECT_EQ(s.run.Screen().Text(3, 6, 25), "  2   \\  (root directory)");
  s.run.Keys({Up});
  EXPECT_EQ(s.run.Screen().Background(9, 6), 7);   // the current entry's name is highlighted
  EXPECT_EQ(s.run.Screen().Background(12, 6), 1);  // the words after it are not
}

TEST(FileSelection, TheFileListHoldsFiftyAndItsLastPlaceTakesTheLastFileFound) {
  Selecting s;
  for (int i = 10; i < 62; ++i) s.run.WriteFile("F" + std::to_string(i) + ".EVT", kOther);
  s.Start();
  s.run.Keys({Down, Down, Down, F(2), End, End});
  const ScreenView screen = s.run.Screen();
  EXPECT_EQ(screen.Text(15, 21, 30), " - end -     50 of 50 (max 50)") << screen.Dump();
  EXPECT_EQ(screen.Text(3, 18, 15), " 49   F58.EVT  ");
  EXPECT_EQ(screen.Text(3, 19, 17), " 50   VESPRA.EVT ");  // F59 to OTHER never got a place
}

TEST(FileSelection, TheDirectoryListOfADriveThatIsNotThereSaysSoAndKeepsTheField) {
  Selecting s;
  s.group = {"Q", "\\CAL\\", "HOME"};
  s.Start();
  s.run.Keys({Down, Down});
  s.run.ClearTones();
  s.run.Keys({F(2)});
  EXPECT_EQ(s.Message(), "ERR: Disk drive not ready     ");
  EXPECT_EQ(s.run.Screen().Text(25, 11, 7), " \\CAL\\ ");
  EXPECT_EQ(s.run.Screen().Foreground(21, 11), 128);  // still on the directory option
  EXPECT_EQ(s.run.Tones().back(), (platform::RecordedTone{784, 12}));
  s.run.Keys({Up, F(2), Enter, F(2)});  // the picker's first drive, C:, answers
  EXPECT_EQ(s.run.Screen().Text(1, 1, 8), " V7-DIRL");
}
