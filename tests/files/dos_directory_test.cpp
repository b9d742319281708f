#include "platform/dos_directory.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "platform/dos_files.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

void Touch(const std::string& path, const std::string& bytes = "x\r\n") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Listing(const std::string& pattern, uint8_t attributes, int& result) {
  std::vector<std::string> names;
  DosSearch search;
  result = FindFirst(pattern, attributes, search);
  for (int r = result; r == kDosOk; r = FindNext(search)) names.push_back(search.found.name);
  return names;
}

}  // namespace

TEST(DosPattern, NameAndExtensionPartsWithWildcards) {
  struct Case { const char* name; const char* pattern; bool matches; };
  const Case cases[] = {
      {"CTRL.CAL", "CTRL.CAL", true},  {"ctrl.cal", "CTRL.CAL", true},
      {"CTRL.CA", "CTRL.CAL", false},  {"HOME.EVT", "*.EVT", true},
      {"HOME.EVTX", "*.EVT", false},   {"HOME", "*.*", true},
      {"Documents", "*.*", true},      {"HOME", "*", true},
      {"HOME.EVT", "*", false},        {"H1.EVT", "H?.EVT", true},
      {"H.EVT", "H?.EVT", true},       {"H12.EVT", "H?.EVT", false},
      {"NOTES.NOT", "N*.N*", true},    {"NOTES.NOT", "*.NAM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " against " << c.pattern);
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches);
  }
}

TEST(DosPattern, OnlyEightPlusThreeNamesFit) {
  struct Case { const char* name; bool fits; };
  const Case cases[] = {
      {"HOME.EVT", true},       {"ABCDEFGH.XYZ", true}, {"README", true},
      {"ABCDEFGHI.EVT", false}, {"HOME.EVTS", false},   {"HOME.", false},
      {".bashrc", false},       {"A.B.C", false},       {"MY CAL.EVT", false},
      {"A*B.EVT", false},       {"A+B.EVT", false},     {"a\x01.EVT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitsDosName(c.name), c.fits);
  }
}

TEST(DosFind, ListsAFolderSortedWithItsAttributesAndTimes) {
  harness::Headless run;
  const std::string c = run.DriveC();
  Touch(c + "/CAL/zeta.EVT");
  Touch(c + "/CAL/ALPHA.EVT", "12345");
  Touch(c + "/CAL/Mid.evt");
  Touch(c + "/CAL/much-too-long-name.EVT");
  Touch(c + "/CAL/OTHER.NAM");
  fs::create_directories(c + "/CAL/SUB.EVT");
  fs::create_directories(c + "/CAL/.hidden");
  fs::create_symlink(c + "/CAL/ALPHA.EVT", c + "/CAL/LINK.EVT");
  fs::create_directory_symlink(c + "/CAL", c + "/CAL/LOOP");
  chmod((c + "/CAL/zeta.EVT").c_str(), 0444);
  struct tm when = {};
  when.tm_year = 1994 - 1900, when.tm_mon = 8, when.tm_mday = 6, when.tm_hour = 14;
  when.tm_min = 5, when.tm_sec = 10, when.tm_isdst = -1;
  const timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
  utimensat(AT_FDCWD, (c + "/CAL/ALPHA.EVT").c_str(), times, 0);

  int result;
  EXPECT_EQ(Listing("C:\\cal\\*.EVT", 0, result),
            (std::vector<std::string>{"ALPHA.EVT", "LINK.EVT", "Mid.evt", "zeta.EVT"}));
  EXPECT_EQ(Listing("C:\\CAL\\*.*", kAttrAnyFile, result),
            (std::vector<std::string>{".hidden", "ALPHA.EVT", "LINK.EVT", "Mid.evt", "OTHER.NAM",
                                      "SUB.EVT", "zeta.EVT"}));

  DosSearch search;
  ASSERT_EQ(FindFirst("C:\\CAL\\A*.EVT", kAttrAnyFile, search), kDosOk);
  EXPECT_EQ(search.found.size, 5);
  EXPECT_EQ(search.found.attributes & (kAttrReadOnly | kAttrDirectory), 0);
  const PackedDateTime stamp = UnpackDateTime(search.found.time);
  EXPECT_EQ((std::vector<int>{stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                              stamp.second}),
            (std::vector<int>{1994, 9, 6, 14, 5, 10}));
  EXPECT_EQ(FindNext(search), kDosNoMoreFiles);
  ASSERT_EQ(FindFirst("C:\\CAL\\ZETA.EVT", 0, search), kDosOk);
  EXPECT_NE(search.found.attributes & kAttrReadOnly, 0);
  ASSERT_EQ(FindFirst("C:\\CAL\\SUB.EVT", kAttrDirectory, search), kDosOk);
  EXPECT_NE(search.found.attributes & kAttrDirectory, 0);
}

TEST(DosFind, ResultCodesForNothingFoundAMissingFolderAndAMissingDrive) {
  harness::Headless run;
  Touch(run.DriveC() + "/CAL/HOME.EVT");
  int result;
  EXPECT_TRUE(Listing("C:\\CAL\\*.NAM", kAttrAnyFile, result).empty());
  EXPECT_EQ(result, kDosFileNotFound);
  Listing("C:\\NOWHERE\\*.EVT", kAttrAnyFile, result);
  EXPECT_EQ(result, kDosPathNotFound);
  Listing("C:\\CAL\\HOME.EVT\\*.*", kAttrAnyFile, result);
  EXPECT_EQ(result, kDosPathNotFound);
  Listing("Q:\\*.*", kAttrAnyFile, result);
  EXPECT_EQ(result, kDosDriveNotReady);
}

TEST(DosFiles, DeleteAndTheTestOpenTellFilesFromDevices) {
  harness::Headless run;
  const std::string c = run.DriveC();
  Touch(c + "/CAL/HOME.EVT");
  fs::create_symlink("/dev/null", c + "/CAL/NUL.EVT");
  DeviceInfo device;
  EXPECT_EQ(TestOpenForReading("C:\\CAL\\HOME.EVT", &device), kDosOk);
  EXPECT_TRUE(device.answered);
  EXPECT_FALSE(device.characterDevice);
  EXPECT_EQ(TestOpenForReading("C:\\CAL\\NUL.EVT", &device), kDosOk);
  EXPECT_TRUE(device.characterDevice);
  EXPECT_EQ(TestOpenForReading("C:\\CAL", &device), kDosAccessDenied);
  EXPECT_EQ(TestOpenForReading("Q:\\CAL\\HOME.EVT"), kDosDriveNotReady);

  EXPECT_EQ(DeleteDosFile("C:\\cal\\home.evt"), kDosOk);
  EXPECT_FALSE(fs::exists(c + "/CAL/HOME.EVT"));
  EXPECT_EQ(DeleteDosFile("C:\\CAL\\HOME.EVT"), kDosFileNotFound);
  EXPECT_EQ(DeleteDosFile("C:\\GONE\\HOME.EVT"), kDosPathNotFound);
  EXPECT_EQ(DeleteDosFile("C:\\CAL"), kDosAccessDenied);
  Touch(c + "/CAL/LOCKED.EVT");
  chmod((c + "/CAL/LOCKED.EVT").c_str(), 0444);
  EXPECT_EQ(DeleteDosFile("C:\\CAL\\LOCKED.EVT"), kDosAccessDenied);  // as DOS keeps it
  EXPECT_TRUE(fs::exists(c + "/CAL/LOCKED.EVT"));
  EXPECT_EQ(TestOpenForReading("C:\\CAL\\HOME.EVT"), kDosFileNotFound);
}

TEST(DosMachine, DrivesAndDiskSpace) {
  harness::Headless run;
  EXPECT_EQ(ExistingDrives(), (std::vector<char>{'C', 'D'}));
  int64_t freeBytes = -1, totalBytes = -1;
  ASSERT_EQ(DiskFreeAndTotal('c', freeBytes, totalBytes), kDosOk);
  EXPECT_GT(totalBytes, 0);
  EXPECT_LE(freeBytes, totalBytes);
  run.Backend().SetDiskSpace(499, 10000);
  ASSERT_EQ(DiskFreeAndTotal('D', freeBytes, totalBytes), kDosOk);
  EXPECT_EQ(freeBytes, 499);
  EXPECT_EQ(totalBytes, 10000);
  EXPECT_EQ(DiskFreeAndTotal('Q', freeBytes, totalBytes), kDosDriveNotReady);
}

// A save cut short at any byte, or at the flush, by a failing or a full disk leaves the old
// file as it was.
TEST(DosFiles, AnInterruptedSaveLeavesTheOldFileWhole) {
  harness::Headless run;
  const std::string old = "OLD LINE ONE\r\nOLD LINE TWO\r\n";
  const std::string newLine = "A NEW LINE OF TWENTY";
  for (int result : {kDosWriteFault, kDosDiskFull}) {
    for (int64_t budget : {0, 1, 21, 22, 23, 43, 44, 1000}) {
      SCOPED_TRACE(testing::Message() << "result " << result << ", budget " << budget);
      run.WriteFile("SAVE.EVT", old);
      run.Backend().FailWritesAfter(budget, result);
      TextFileWriter writer;
      ASSERT_EQ(writer.Create("SAVE.EVT"), kDosOk);
      int written = writer.WriteLine(newLine);
      if (written == kDosOk) written = writer.WriteLine(newLine);
      const int closed = writer.Close();
      EXPECT_EQ(written == kDosOk ? closed : written, result);
      EXPECT_EQ(run.ReadFile("SAVE.EVT"), old);
      EXPECT_EQ(std::distance(fs::directory_iterator(run.DataDir()), fs::directory_iterator()), 1)
          << "the new file is gone";
    }
  }
  run.Backend().FailWritesAfter(-1, 0);
  TextFileWriter writer;
  ASSERT_EQ(writer.Create("SAVE.EVT"), kDosOk);
  ASSERT_EQ(writer.WriteLine(newLine), kDosOk);
  ASSERT_EQ(writer.Close(), kDosOk);
  EXPECT_EQ(run.ReadFile("SAVE.EVT"), newLine + "\r\n");
}
