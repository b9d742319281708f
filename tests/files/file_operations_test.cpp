#include "files/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/current_file.h"
#include "files/directory_search.h"
#include "files/file_messages.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/macro_file.h"
#include "scripts/screen_script.h"
#include "toolkit/screen.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

void Touch(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << "x\r\n";
}

}  // namespace

TEST(FileMessages, EveryTextIsThirtyCharactersAndTheResultsMapToThem) {
  for (int number = kNewFileCreated; number <= kFileDeleted; ++number)
    EXPECT_EQ(std::string(FileMessage(number)).size(), 30u) << number;
  struct Case { int result; int message; };
  const Case cases[] = {{0, -1}, {150, kOutputWriteProtected}, {152, kDriveNotReady},
                        {15, kDriveNotReady}, {3, kDirectoryNotFound}, {2, kSourceNotFound},
                        {5, kReadFailure}, {101, kReadFailure}};
  for (const Case& c : cases) EXPECT_EQ(MessageForIOResult(c.result), c.message) << c.result;
}

TEST(CurrentFile, TheFullPathAndItsShortForm) {
  struct Case { const char* directory; const char* name; const char* full; const char* shown; };
  const Case cases[] = {
      {"\\CAL   ", "HOME    ", "C:\\CAL\\HOME.EVT", "C:\\CAL\\HOME.EVT"},
      {"\\", "HOME", "C:\\HOME.EVT", "C:\\HOME.EVT"},
      {"\\ABCDEFGHIJKLMNOPQRSTUVW\\", "HOME", "C:\\ABCDEFGHIJKLMNOPQRSTUVW\\HOME.EVT",
       "C:\\ABCDEFGHIJKLMNOPQRSTUVW\\HOME.EVT"},  // 35 characters
      {"\\ABCDEFGHIJKLMNOPQRSTUVWX\\", "HOME", "C:\\ABCDEFGHIJKLMNOPQRSTUVWX\\HOME.EVT",
       "C:<dir>HOME.EVT"},  // 36
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    BuildCurrentFile("C", c.directory, c.name, ".EVT");
    EXPECT_EQ(currentFile.fullPath, c.full);
    EXPECT_EQ(ShownFileName(), c.shown);
  }
}

TEST(CopyDataFile, CopiesLineByLineCuttingLongLines) {
  Headless run;
  run.WriteFile("SOURCE.EVT", "first\r\n" + std::string(300, 'x') + "\r\nlast\n\x1A" + "after");
  EXPECT_EQ(CopyDataFile("C:\\VESPRA\\SOURCE.EVT", "C:\\VESPRA\\TARGET.EVT"), kNewFileCreated);
  EXPECT_EQ(run.ReadFile("TARGET.EVT"), "first\r\n" + std::string(255, 'x') + "\r\nlast\r\n");
}

TEST(CopyDataFile, RefusalsWriteNothing) {
  struct Case { const char* what; const char* source; const char* target; int message; };
  const Case cases[] = {
      {"no source", "C:\\VESPRA\\NONE.EVT", "C:\\VESPRA\\NEW.EVT", kSourceNotFound},
      {"no source folder", "C:\\GONE\\A.EVT", "C:\\GONE\\NEW.EVT", kDirectoryNotFound},
      {"no drive", "Q:\\A.EVT", "Q:\\NEW.EVT", kDriveNotReady},
      {"target exists", "C:\\VESPRA\\SOURCE.EVT", "C:\\VESPRA\\OTHER.EVT", kAlreadyExists},
      {"target is a device", "C:\\VESPRA\\SOURCE.EVT", "C:\\VESPRA\\NUL.EVT", kNameIsDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.WriteFile("SOURCE.EVT", "source\r\n");
    run.WriteFile("OTHER.EVT", "other\r\n");
    fs::create_symlink("/dev/null", run.DataDir() + "/NUL.EVT");
    EXPECT_EQ(CopyDataFile(c.source, c.target), c.message);
    EXPECT_EQ(run.ReadFile("OTHER.EVT"), "other\r\n");
    EXPECT_FALSE(run.FileExists("NEW.EVT"));
  }
  Headless small;
  small.WriteFile("SOURCE.EVT", "source\r\n");
  small.Backend().SetMemory(5119);
  EXPECT_EQ(CopyDataFile("C:\\VESPRA\\SOURCE.EVT", "C:\\VESPRA\\NEW.EVT"), kMemoryFailure);
}

TEST(CopyDataFile, AFullOrFailingDiskLeavesNoTarget) {
  struct Case { int result; int message; };
  const Case cases[] = {{platform::kDosDiskFull, kCreateFailed},
                        {platform::kDosWriteProtected, kOutputWriteProtected}};
  for (const Case& c : cases) {
    for (int64_t budget : {0, 5, 100}) {
      SCOPED_TRACE(testing::Message() << c.result << " after " << budget);
      Headless run;
      run.WriteFile("SOURCE.EVT", "line one\r\nline two\r\n");
      run.Backend().FailWritesAfter(budget, c.result);
      EXPECT_EQ(CopyDataFile("C:\\VESPRA\\SOURCE.EVT", "C:\\VESPRA\\NEW.EVT"), c.message);
      EXPECT_FALSE(run.FileExists("NEW.EVT"));
    }
  }
}

TEST(SearchDirectories, ListsEachRunOfMatchingFilesOnce) {
  Headless run;
  const std::string c = run.DriveC();
  Touch(c + "/A/AA.NAM");
  Touch(c + "/A/AB.NAM");
  Touch(c + "/A/B/Y.NAM");
  Touch(c + "/A/Z.NAM");
  run.Start([] {
    const DirectoryList list = SearchDirectories("C:", "*", ".NAM");
    EXPECT_EQ(list.directories, (std::vector<std::string>{"\\A\\", "\\A\\B\\", "\\A\\"}));
    EXPECT_TRUE(list.driveReady);
  });
  EXPECT_EQ(run.Screen().Text(1, 1, 42), "Searching directories for \" *.NAM \" files.");
}

TEST(SearchDirectories, ItsLineOnTheDirectoryListStandsInTheScreensColours) {
  Headless run;
  run.Install();
  run.Start([] {
    LoadMacroFile("MACRO.CAL");
    RunScreenScript("btdirscr");
    GotoXY(20, 12);
    (void)SearchDirectories("C:", "*", ".EVT");
  });
  EXPECT_EQ(run.Screen().Text(20, 12, 26), "Searching directories for ");
  EXPECT_EQ(run.Screen().Foreground(20, 12), 15);
  EXPECT_EQ(run.Screen().Background(20, 12), 1);
}

TEST(SearchDirectories, KeepsTheFirstThirty) {
  Headless run;
  for (int i = 10; i < 45; ++i) Touch(run.DriveC() + "/M/D" + std::to_string(i) + "/X.NOT");
  run.Start([] {
    const DirectoryList list = SearchDirectories("", "*", ".NOT");
    ASSERT_EQ(list.directories.size(), 30u);
    EXPECT_EQ(list.directories.front(), "\\M\\D10\\");
    EXPECT_EQ(list.directories.back(), "\\M\\D39\\");
  });
  EXPECT_TRUE(run.ExitCode().has_value());
}
