// The safe save's new file beside the old one: what is left of it when the save ends in
// each way, and what a signal handler would still remove.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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
