// The safe save's new file beside the old one: what is left of it when the save ends in
// each way, and what a signal handler would still remove.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "platform/dos_files.h"

using namespace platform;

TEST(SafeSave, TheNewFileIsGoneAfterEveryEndAndTheHandlerHasNothingLeftToRemove) {
  struct Case {
    const char* what;
    void (*end)(TextFileWriter& file, const std::string& dataDir);
    int result;
    const char* kept;  // the old file's bytes afterwards
  };
  const Case cases[] = {
      {"renamed", [](TextFileWriter&, const std::string&) {}, kDosOk, "new\r\n"},
      {"abandoned", [](TextFileWriter& file, const std::string&) { file.Abandon(); }, kDosInvalidHandle,
       "old\r\n"},
      {"a refused rename",  // the old file turned into a folder that is not empty
       [](TextFileWriter&, const std::string& dataDir) {
         std::filesystem::remove(dataDir + "/DIARY.EVT");
         std::filesystem::create_directories(dataDir + "/DIARY.EVT/inside");
       },
       kDosAccessDenied, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Headless run;
    run.WriteFile("DIARY.EVT", "old\r\n");
    TextFileWriter file;
    ASSERT_EQ(file.Create("DIARY.EVT"), kDosOk);
    ASSERT_TRUE(run.FileExists(".DIARY.EVT.new"));
    ASSERT_EQ(file.WriteLine("new"), kDosOk);
    c.end(file, run.DataDir());
    EXPECT_EQ(file.Close(), c.result);
    EXPECT_FALSE(run.FileExists(".DIARY.EVT.new"));
    if (c.kept != nullptr) {
      EXPECT_EQ(run.ReadFile("DIARY.EVT"), c.kept);
    }
    // a file of that name made afterwards is someone else's: a late signal leaves it alone
    run.WriteFile(".DIARY.EVT.new", "other");
    RemoveUnfinishedSave();
    EXPECT_TRUE(run.FileExists(".DIARY.EVT.new"));
  }
}

TEST(SafeSave, NothingPlantedUnderTheNewFilesNameIsWrittenIntoAndAPipeIsNoTarget) {
  harness::Headless run;
  run.WriteFile("DIARY.EVT", "old\r\n");
  // a pipe where the new file goes would hold the save for ever; a link would be followed
  ASSERT_EQ(mkfifo((run.DataDir() + "/.DIARY.EVT.new").c_str(), 0600), 0);
  TextFileWriter file;
  ASSERT_EQ(file.Create("DIARY.EVT"), kDosOk);
  ASSERT_EQ(file.WriteLine("new"), kDosOk);
  EXPECT_EQ(file.Close(), kDosOk);
  EXPECT_EQ(run.ReadFile("DIARY.EVT"), "new\r\n");

  std::filesystem::create_symlink(run.DataDir() + "/ELSEWHERE.TXT", run.DataDir() + "/.NOTES.NOT.new");
  run.WriteFile("NOTES.NOT", "old\r\n");
  ASSERT_EQ(file.Create("NOTES.NOT"), kDosOk);
  ASSERT_EQ(file.WriteLine("new"), kDosOk);
  EXPECT_EQ(file.Close(), kDosOk);
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(run.DataDir() + "/NOTES.NOT")));
  EXPECT_FALSE(run.FileExists("ELSEWHERE.TXT"));

  ASSERT_EQ(mkfifo((run.DataDir() + "/PIPE.EVT").c_str(), 0600), 0);
  EXPECT_EQ(file.Create("PIPE.EVT"), kDosAccessDenied);
}

// Root saving a user's file, or a file of a shared group: the new file takes the old one's
// owner, group and mode (set-group bit included) before it replaces it.
TEST(SafeSave, TheNewFileKeepsTheOldOnesOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  struct Case { uid_t owner; gid_t group; mode_t mode; };
  const Case cases[] = {{1234, 2345, 0640}, {0, 2345, 02664}, {1234, 0, 0600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owner << ":" << c.group << " " << std::oct << c.mode);
    harness::Headless run;
    run.WriteFile("DIARY.EVT", "old\r\n");
    const std::string path = run.DataDir() + "/DIARY.EVT";
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    TextFileWriter file;
    ASSERT_EQ(file.Create("DIARY.EVT"), kDosOk);
    ASSERT_EQ(file.WriteLine("new"), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(run.ReadFile("DIARY.EVT"), "new\r\n");
  }
}

// A user who may not give a file away (not root) cannot save another's file as that file's
// owner: the save fails and leaves the old file as it was; the user's own file saves as ever.
TEST(SafeSave, ASaveThatCannotKeepTheOwnerFailsAndKeepsTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "the test takes another user's identity, which needs root";
  constexpr uid_t kNobody = 65534, kOther = 1234;
  char pattern[] = "/tmp/safe_save_owner_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  struct Case { const char* name; uid_t owner; gid_t group; int result; const char* kept; };
  const Case cases[] = {
      {"OTHERS.EVT", kOther, kOther, kDosAccessDenied, "old\r\n"},  // another user's file, writable by all
      {"GROUP.EVT", kNobody, kOther, kDosAccessDenied, "old\r\n"},  // its own, in a group it is no member of
      {"OWN.EVT", kNobody, kNobody, kDosOk, "new\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    std::ofstream(path, std::ios::binary) << "old\r\n";
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(200);
      TextFileWriter file;
      if (file.CreateHostFile(path) != kDosOk || file.WriteLine("new") != kDosOk) _exit(201);
      _exit(file.Close());
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.result);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.kept);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.result == kDosOk ? kNobody : c.owner);
    EXPECT_FALSE(std::filesystem::exists(folder + "/." + c.name + ".new"));
  }
  std::filesystem::remove_all(folder);
}
