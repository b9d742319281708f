// The file-selection screen on host names in UTF-8: they list as their CP437 characters
// (or a stand-in), open from what is shown, and a typed CP437 name makes a UTF-8 file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/current_file.h"
#include "harness/headless_run.h"
#include "harness/selection_run.h"

using namespace harness;

namespace {

const std::string kEvents = "1 2026 12 25  0  0 2026 12 25  0  0 Home file\r\n";

// Three events files in C:\VESPRA, two of them named with characters beyond ASCII.
struct Selecting : SelectionRun {
  Selecting() {
    for (const char* host : {"HOME.EVT", "\xC3\x84" "BC.EVT", "\xE6\x97\xA5.EVT"})
      std::ofstream(run.DataDir() + "/" + host, std::ios::binary) << kEvents;
  }
};

}  // namespace

TEST(Cp437FileNames, TheFileListShowsThemInCp437AndTheShownNameOpens) {
  Selecting s;
  s.Start();
  s.run.Keys({Down, Down, Down, F(2)});
  const ScreenView screen = s.run.Screen();
  EXPECT_EQ(screen.Text(3, 5, 21), "  1   HOME.EVT       ");
  EXPECT_EQ(screen.Text(3, 6, 21), "  2   VESPRA.EVT     ");
  EXPECT_EQ(screen.Text(3, 7, 21), "  3   _.EVT          ");  // no PC form: the stand-in
  EXPECT_EQ(screen.Text(3, 8, 21), "  4   \x8E" "BC.EVT        ");
  s.run.Keys({Down, Down, Down, Enter, Enter});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\\x8E" "BC.EVT");
}

TEST(Cp437FileNames, ANameOpensInEitherCaseAndThroughItsStandIn) {
  struct Case { const char* name; const char* shown; };
  const Case cases[] = {{"\x8E" "BC", "\x8E" "BC.EVT"}, {"\x84" "bc", "\x84" "bc.EVT"}, {"_", "_.EVT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Selecting s;
    s.group.name = c.name;
    s.Start();
    s.run.Keys({Enter});
    ASSERT_EQ(s.result, Selection::kGo) << s.run.Screen().Dump();
    EXPECT_EQ(currentFile.fullPath, std::string("C:\\VESPRA\\") + c.shown);
  }
}

TEST(Cp437FileNames, ATypedCp437NameMakesTheUtf8File) {
  Selecting s;
  s.Start();
  s.run.Keys({F(9), KeyStep(0x82, 0), 't', Enter});
  EXPECT_EQ(s.run.Screen().Text(26, 17, 30), "New File Successfully Created ");
  EXPECT_TRUE(std::filesystem::exists(s.run.DataDir() + "/\xC3\xA9T.EVT"));
  s.run.Keys({Enter});
  ASSERT_EQ(s.result, Selection::kGo);
  EXPECT_EQ(currentFile.fullPath, "C:\\VESPRA\\\x82T.EVT");
}
