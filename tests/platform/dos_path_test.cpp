// The DOS path mapping on a host tree laid out like a real one: drive C: is the home folder
// inside drive D:, the root. In the cases "~" stands for the home folder and a leading "/"
// for the root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/headless/headless_backend.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class DosPaths : public testing::Test {
 protected:
  void SetUp() override {
    root_ = run_.DriveD();
    for (const char* folder : {"/home/ann/cal", "/home/ann/Projects/Year1994",
                               "/home/ann/Long Folder Name", "/srv/cal"})
      fs::create_directories(root_ + folder);
    for (const char* file : {"/home/ann/cal/Agenda.EVT", "/home/ann/cal/NOTES.TXT",
                             "/home/ann/cal/Notes.txt", "/home/ann/Projects/Year1994/Plan.evt",
                             "/home/ann/Long Folder Name/X.EVT", "/srv/cal/SHARED.EVT"})
      std::ofstream(root_ + file) << "x\r\n";
    backend_ = std::make_unique<HeadlessBackend>(Host("~"), root_);
    InstallBackend(backend_.get());
  }
  void TearDown() override {
    InstallBackend(&run_.Backend());
    fs::current_path(run_.DataDir());
  }

  // "~/cal" and "/srv" as host paths of this tree.
  std::string Host(const std::string& path) const {
    if (path[0] == '~') return root_ + "/home/ann" + path.substr(1);
    return path == "/" ? root_ : root_ + path;
  }
  void ChangeTo(const std::string& path) const { fs::current_path(Host(path)); }

  harness::Headless run_;
  std::string root_;
  std::unique_ptr<HeadlessBackend> backend_;
};

TEST_F(DosPaths, TheCurrentDirectoryLiesOnTheDriveThatHoldsIt) {
  struct Case { const char* host; const char* dos; char drive; };
  const Case cases[] = {
      {"~", "C:\\", 'C'},
      {"~/cal", "C:\\cal", 'C'},
      {"~/Long Folder Name", "C:\\Long Folder Name", 'C'},
      {"/", "D:\\", 'D'},
      {"/srv/cal", "D:\\srv\\cal", 'D'},
      {"/home", "D:\\home", 'D'},  // above the home folder: outside C:
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    ChangeTo(c.host);
    EXPECT_EQ(CurrentDosDirectory(), c.dos);
    EXPECT_EQ(CurrentDrive(), c.drive);
  }
}

TEST_F(DosPaths, DosPathsMapToHostPathsOrToTheirError) {
  // expected: a host path in the notation above, or the DOS error number
  struct Case { const char* current; const char* dos; const char* host; int result; };
  const Case cases[] = {
      // each component matched without regard to case
      {"~/cal", "AGENDA.EVT", "~/cal/Agenda.EVT", kDosOk},
      {"~/cal", "C:\\PROJECTS\\YEAR1994\\PLAN.EVT", "~/Projects/Year1994/Plan.evt", kDosOk},
      {"/srv/cal", "d:\\SRV\\Cal\\shared.evt", "/srv/cal/SHARED.EVT", kDosOk},
      // two entries that differ only by case: the exact spelling wins
      {"~/cal", "NOTES.TXT", "~/cal/NOTES.TXT", kDosOk},
      {"~/cal", "Notes.txt", "~/cal/Notes.txt", kDosOk},
      // a new last component keeps the program's spelling
      {"~/cal", "C:\\PROJECTS\\NEW.EVT", "~/Projects/NEW.EVT", kDosOk},
      // relative to the current directory, or to the root of the current drive
      {"~/cal", ".\\AGENDA.EVT", "~/cal/Agenda.EVT", kDosOk},
      {"~/cal", "..\\PROJECTS", "~/Projects", kDosOk},
      {"~/cal", "\\CAL\\AGENDA.EVT", "~/cal/Agenda.EVT", kDosOk},
      {"/srv/cal", "\\SRV", "/srv", kDosOk},
      // "..": at a drive root it stays there; C:'s root is not D:\HOME\ANN
      {"~/cal", "C:\\..\\..\\CAL", "~/cal", kDosOk},
      {"~", "C:..", "~", kDosOk},
      {"/srv", "D:\\..\\SRV", "/srv", kDosOk},
      // drive-relative: on that drive's current directory, which is its root when the
      // current directory lies on the other drive
      {"~/cal", "C:AGENDA.EVT", "~/cal/Agenda.EVT", kDosOk},
      {"~/cal", "D:SRV", "/srv", kDosOk},
      {"/srv/cal", "D:SHARED.EVT", "/srv/cal/SHARED.EVT", kDosOk},
      {"/srv/cal", "C:CAL", "~/cal", kDosOk},
      // names of any length map; only the directory search passes over long file names
      {"~/cal", "C:\\LONG FOLDER NAME\\X.EVT", "~/Long Folder Name/X.EVT", kDosOk},
      {"~/cal", "AVERYLONGNAME.EVENTS", "~/cal/AVERYLONGNAME.EVENTS", kDosOk},
      // a drive prefix is a letter and a colon: alone it names that drive's current
      // directory, in either case
      {"~/cal", "C:", "~/cal", kDosOk},
      {"~/cal", "c:", "~/cal", kDosOk},
      {"/srv/cal", "C:", "~", kDosOk},
      {"~/cal", "D:", "/", kDosOk},
      {"/srv/cal", "d:", "/srv/cal", kDosOk},
      {"~/cal", "c:agenda.evt", "~/cal/Agenda.EVT", kDosOk},
      {"/srv/cal", "c:cal\\agenda.evt", "~/cal/Agenda.EVT", kDosOk},
      // errors
      {"~/cal", "E:", "", kDosInvalidDrive},
      {"~/cal", "e:", "", kDosInvalidDrive},
      {"~/cal", "E:AGENDA.EVT", "", kDosInvalidDrive},
      {"~/cal", "1:AGENDA.EVT", "", kDosInvalidDrive},  // a colon second is a drive, letter or not
      {"~/cal", "C:\\NOFOLDER\\X.EVT", "", kDosPathNotFound},
      {"~/cal", "AGENDA.EVT\\X.EVT", "", kDosPathNotFound},  // a file is no folder
      {"~/cal", "E:\\X.EVT", "", kDosInvalidDrive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.dos);
    ChangeTo(c.current);
    std::string host = "untouched";
    EXPECT_EQ(HostPathOf(c.dos, host), c.result);
    EXPECT_EQ(host, c.result == kDosOk ? Host(c.host) : "untouched");
  }
}

// A drive-relative search pattern lists the folder its drive prefix names, or finds that
// the drive is not there.
TEST_F(DosPaths, ASearchTakesTheFolderOfItsDrivePrefix) {
  struct Search { const char* current; const char* pattern; int result; const char* found; };
  const Search searches[] = {
      {"~/cal", "C:*.EVT", kDosOk, "Agenda.EVT"},
      {"~/cal", "c:*.evt", kDosOk, "Agenda.EVT"},
      {"/srv/cal", "D:*.EVT", kDosOk, "SHARED.EVT"},
      {"/srv/cal", "C:CAL\\*.EVT", kDosOk, "Agenda.EVT"},
      {"~/cal", "D:*.EVT", kDosFileNotFound, ""},  // D:'s root holds no file
      {"~/cal", "E:*.EVT", kDosDriveNotReady, ""},
  };
  for (const Search& c : searches) {
    SCOPED_TRACE(testing::Message() << c.current << " " << c.pattern);
    ChangeTo(c.current);
    DosSearch search;
    EXPECT_EQ(FindFirst(c.pattern, kAttrAnyFile & ~kAttrDirectory, search), c.result);
    EXPECT_EQ(search.found.name, c.found);
  }
}

}  // namespace
