#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "platform/dos_files.h"

using namespace platform;

TEST(TextFileWriter, SavesThroughASymbolicLinkAndKeepsTheLink) {
  harness::Headless run;
  const std::string real = run.DriveD() + "/synced/DIARY.EVT";
  std::filesystem::create_directories(run.DriveD() + "/synced");
  std::ofstream(real, std::ios::binary) << "old\r\n";
  ASSERT_EQ(symlink(real.c_str(), (run.DataDir() + "/DIARY.EVT").c_str()), 0);

  TextFileWriter file;
  ASSERT_EQ(file.Create("DIARY.EVT"), kDosOk);
  ASSERT_EQ(file.WriteLine("new"), kDosOk);
  ASSERT_EQ(file.Close(), kDosOk);

  EXPECT_TRUE(std::filesystem::is_symlink(run.DataDir() + "/DIARY.EVT"));
  std::ifstream in(real, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "new\r\n");
}

TEST(ReadTextLines, LineEndsCtrlZAndTrailingBlankLines) {
  harness::Headless run;
  struct Case { const char* what; std::string bytes; std::vector<std::string> lines; };
  const std::vector<Case> cases = {
      {"CR LF", "a\r\nb \r\n", {"a", "b "}},
      {"bare LF and no last line end", "a\nb", {"a", "b"}},
      {"Ctrl+Z ends the file", std::string("a\r\n\x1a" "b\r\n", 7), {"a"}},
      {"blank lines at the end", "a\r\n\r\n   \r\n\r\n", {"a"}},
      {"a blank line inside stays", "a\r\n\r\nb\r\n", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.WriteFile("T.TXT", c.bytes);
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines("t.txt", lines), kDosOk);  // names match without regard to case
    EXPECT_EQ(lines, c.lines);
  }
  std::vector<std::string> lines;
  EXPECT_EQ(ReadTextLines("MISSING.TXT", lines), kDosFileNotFound);
  EXPECT_EQ(ReadTextLines("NOFOLDER\\X.TXT", lines), kDosPathNotFound);
}

// The host entries take a host path as it is spelt: no case-blind match, no stand-in for a
// character the PC lacks; the same refusals and bounds as the DOS path's reader.
TEST(ReadHostTextLines, TheNameAsSpeltAndNoOther) {
  harness::Headless run;
  const std::string bytes = std::string("a\r\nb\r\n\x1a" "c\r\n", 9);
  run.WriteFile("Plan.EVT", bytes);
  run.WriteFile("\xE6\x97\xA5.EVT", "sun\r\n");
  const std::string folder = run.DataDir() + "/";
  std::vector<std::string> lines;
  EXPECT_EQ(ReadHostTextLines(folder + "plan.evt", lines), kDosFileNotFound);
  EXPECT_EQ(ReadHostTextLines(folder + "_.EVT", lines), kDosFileNotFound);
  ASSERT_EQ(ReadTextLines("plan.evt", lines), kDosOk);  // a DOS name matches without regard to case
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(ReadHostTextLines(folder + "Plan.EVT", lines), kDosOk);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(ReadHostTextLines(folder + "\xE6\x97\xA5.EVT", lines), kDosOk);
  EXPECT_EQ(lines, std::vector<std::string>{"sun"});
  EXPECT_EQ(ReadHostTextLines(run.DataDir(), lines), kDosAccessDenied);  // a folder is no file

  std::string data;
  ASSERT_EQ(ReadHostFile(folder + "Plan.EVT", 100, data), kDosOk);
  EXPECT_EQ(data, bytes);  // the bytes whole, a Ctrl+Z among them
  EXPECT_EQ(ReadHostFile(folder + "Plan.EVT", 4, data), kDosInvalidData);
  EXPECT_EQ(data, "a\r\nb");
  EXPECT_EQ(ReadHostFile(folder + "plan.evt", 100, data), kDosFileNotFound);
}
