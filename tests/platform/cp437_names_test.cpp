// Host names (UTF-8) seen through the DOS file services (CP437): listed, opened, created and
// matched without regard to case, the accented letters included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/headless_run.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"

using namespace platform;

namespace {

// The names a search of the data folder lists for the pattern.
std::vector<std::string> Listed(const std::string& pattern) {
  std::vector<std::string> names;
  DosSearch search;
  for (int r = FindFirst("C:\\VESPRA\\" + pattern, kAttrAnyFile, search); r == kDosOk; r = FindNext(search))
    names.push_back(search.found.name);
  return names;
}

}  // namespace

TEST(Cp437Names, HostNamesAsDosSeesThemAndBack) {
  struct Case { const char* what; std::string host, dos; };
  const Case cases[] = {
      {"plain", "DIARY.EVT", "DIARY.EVT"},
      {"A with diaeresis", "\xC3\x84" "BC.EVT", "\x8E" "BC.EVT"},
      {"small letters keep their case", "caf\xC3\xA9.nam", "caf\x82.nam"},
      {"box drawing", "\xE2\x94\x80.NOT", "\xC4.NOT"},
      {"no PC form", "\xE6\x97\xA5\xE6\x9C\xAC.EVT", "__.EVT"},
      {"the euro sign", "\xE2\x82\xAC" "1.EVT", "_1.EVT"},
      {"a byte that is no UTF-8", "\x82X.EVT", "_X.EVT"},
      {"overlong form", "\xC0\xAF" "A.EVT", "__A.EVT"},
      {"surrogate", "\xED\xA0\x80" "B.EVT", "___B.EVT"},
      {"cut short at the end", "C.EV\xC3", "C.EV_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DosNameOf(c.host), c.dos);
    if (c.dos.find(kNameStandIn) == std::string::npos) {
      EXPECT_EQ(Utf8OfCp437(c.dos), c.host);
    }
  }
}

TEST(Cp437Names, TheCp437LettersCompareWithoutRegardToCase) {
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {0x84, 0x8E}, {0x81, 0x9A}, {0x94, 0x99}, {0x87, 0x80},
      {0x82, 0x90}, {0xA4, 0xA5}, {0x86, 0x8F}, {0x91, 0x92},
  };
  for (const auto& [small, capital] : pairs) {
    SCOPED_TRACE(static_cast<int>(small));
    EXPECT_EQ(static_cast<unsigned char>(UpperCp437(static_cast<char>(small))), capital);
    EXPECT_EQ(static_cast<unsigned char>(UpperCp437(static_cast<char>(capital))), capital);
    // and they are the same letter in Unicode, one case apart
    EXPECT_EQ(Cp437ToUnicode(small), Cp437ToUnicode(capital) + 0x20);
  }
  EXPECT_EQ(UpperCp437('q'), 'Q');
  EXPECT_EQ(UpperCp437('\xE1'), '\xE1');  // the sharp s has no capital on the PC
  EXPECT_TRUE(SameDosName("\x84" "bc.evt", "\x8E" "BC.EVT"));
  EXPECT_FALSE(SameDosName("\x84" "BC.EVT", "ABC.EVT"));
}

TEST(Cp437Names, ListedOpenedAndCreatedThroughTheirCp437Form) {
  harness::Headless run;
  const std::string dir = run.DataDir();
  for (const char* host : {"\xC3\x84" "BC.EVT", "\xC3\xBC" "ber.evt", "\xE6\x97\xA5.EVT", "\x82X.EVT"})
    std::ofstream(dir + "/" + host, std::ios::binary) << host << "\r\n";
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "\xE6\x97\xA5";
  std::ofstream(dir + "/" + nine + ".EVT") << "nine\r\n";
  std::filesystem::create_directories(dir + "/Caf\xC3\xA9");

  // listed in CP437, sorted as DOS names compare; nine stand-ins do not fit a DOS name
  EXPECT_EQ(Listed("*.EVT"),
            (std::vector<std::string>{"_.EVT", "_X.EVT", "\x8E" "BC.EVT", "\x81" "ber.evt"}));
  EXPECT_EQ(Listed("\x9A*.*"), std::vector<std::string>{"\x81" "ber.evt"});  // the pattern is case-blind too

  struct Open { const char* what; std::string dos, host; };
  const Open opens[] = {
      {"as listed", "\x8E" "BC.EVT", "\xC3\x84" "BC.EVT"},
      {"the other case", "\x84" "bc.evt", "\xC3\x84" "BC.EVT"},
      {"capital for small", "\x9A" "BER.EVT", "\xC3\xBC" "ber.evt"},
      {"a stand-in for a character", "_.EVT", "\xE6\x97\xA5.EVT"},
      {"a stand-in for a byte", "_x.evt", "\x82X.EVT"},
      {"through a folder", "C:\\VESPRA\\CAF\x90\\..\\\x8E" "BC.EVT", "\xC3\x84" "BC.EVT"},
  };
  for (const Open& o : opens) {
    SCOPED_TRACE(o.what);
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(o.dos, lines), kDosOk);
    EXPECT_EQ(lines, std::vector<std::string>{o.host});
  }

  // a typed CP437 name makes the UTF-8 name, which every other program can read
  TextFileWriter file;
  ASSERT_EQ(file.Create("\x82T\x90.EVT"), kDosOk);
  ASSERT_EQ(file.WriteLine("new"), kDosOk);
  ASSERT_EQ(file.Close(), kDosOk);
  EXPECT_TRUE(std::filesystem::exists(dir + "/\xC3\xA9T\xC3\x89.EVT"));
  std::vector<std::string> lines;
  EXPECT_EQ(ReadTextLines("\x90t\x82.evt", lines), kDosOk);

  // the folder's own path reads in CP437 as well
  EXPECT_EQ(DosPathOf(dir + "/Caf\xC3\xA9"), "C:\\VESPRA\\Caf\x82");
  std::string host;
  ASSERT_EQ(HostPathOf("C:\\VESPRA\\CAF\x90\\NEW.EVT", host), kDosOk);
  EXPECT_EQ(host, dir + "/Caf\xC3\xA9/NEW.EVT");
}
