// Start-up loading of MACRO.CAL and HELP.CAL: every way a file can be refused, and files
// broken in ways no editor would leave them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/help_entries.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

using harness::Fixture;
using harness::Headless;

using namespace std::string_literals;

constexpr const char* kSevereLine = "   THIS IS A SEVERE ERROR ... PRESS ANY KEY";

// The first row that shows the text at the column, or 0.
int RowShowing(const std::string& text, int column = 1) {
  harness::ScreenView screen;
  for (int row = 1; row <= 25; ++row)
    if (screen.Text(column, row, static_cast<int>(text.size())) == text) return row;
  return 0;
}

std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

std::string NumberedLines(const std::string& prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

struct StopCase {
  const char* what;
  std::string bytes;
  std::string message;
  int column = 1;
};

// Loads the file and expects the message line at the column, the severe-error line below
// it, a wait for one key and then the end with exit code 1.
void ExpectSevereStop(const StopCase& c, const std::string& fileName,
                      const std::function<void()>& load, int memory = 600000) {
  SCOPED_TRACE(c.what);
  Headless run;
  run.Backend().SetMemory(memory);
  if (!c.bytes.empty()) run.WriteFile(fileName, c.bytes);
  run.Start(load);
  const int row = RowShowing(c.message, c.column);
  ASSERT_GT(row, 0) << run.Screen().Dump();
  EXPECT_GT(RowShowing(kSevereLine), row) << run.Screen().Dump();
  EXPECT_FALSE(run.ExitCode().has_value());
  run.Keys({harness::Enter});
  EXPECT_EQ(run.ExitCode(), 1);
}

TEST(LoadMacroFile, EachMalformedFileStopsWithItsMessage) {
  const std::string pool = "id btmain\r\n" + Lines("wr " + std::string(252, 'm'), 29);
  const StopCase cases[] = {
      {"empty line", Fixture("macro_empty_line.CAL"), "   Invalid MACRO record."},
      {"ident of 11", Fixture("macro_long_ident.CAL"), "   MACRO IDENT is too long."},
      {"81 idents", NumberedLines("id i", 81), "   Too many MACRO IDENT records."},
      {"566 records", "id btmain\r\n" + Lines("cs ", 566), "   Too many MACRO TABLE records."},
      {"pool", pool, "   MACRO MESSAGE table overflow."},
      {"message kind", Fixture("macro_bad_message.CAL"), "   Invalid MACRO MESSAGE record."},
      {"sound kind", Fixture("macro_bad_sound.CAL"), "   Invalid MACRO SOUND record."},
      {"position", Fixture("macro_bad_goto.CAL"), "   Invalid MACRO GOTO record."},
      {"colour", Fixture("macro_bad_colour.CAL"), "   Invalid MACRO COLOR record."},
      {"missing", "", "  MACRO.CAL not found in current directory.  **************"},
      {"blank lines only", "\r\n  \r\n\r\n", "  MACRO.CAL is empty."},
      {"Ctrl+Z first", "\x1Aid btmain\r\n", "  MACRO.CAL is empty."},
  };
  for (const StopCase& c : cases) ExpectSevereStop(c, "MACRO.CAL", [] { LoadMacroFile("MACRO.CAL"); });
  ExpectSevereStop({"memory", "id btmain\r\n", " Insufficient memory to contain MACRO data."},
                   "MACRO.CAL", [] { LoadMacroFile("MACRO.CAL"); }, kMacroMemory - 1);
}

TEST(LoadHelpFile, EachMalformedFileStopsWithItsMessage) {
  const StopCase cases[] = {
      {"bad number", Fixture("help_bad_number.CAL"), "   Invalid HELP file format - #2"},
      {"short line", "MAIN 1 0 67 0 one\r\nMAIN 1 0\r\n", "   Invalid HELP file format - #2"},
      {"181 entries", Lines("MAIN 1 0 67 0 x", 181), "   Too many HELP file entries."},
      {"61 headers", Lines("MAIN 1 0 777 0 title", 61), "   Too many HELP Header entries."},
      {"missing", "", "  HELP.CAL not found in current directory.  **************"},
      {"blank lines only", "\r\n\r\n", "  HELP.CAL is empty."},
  };
  for (const StopCase& c : cases) ExpectSevereStop(c, "HELP.CAL", [] { LoadHelpFile("HELP.CAL"); });
  ExpectSevereStop({"memory", "MAIN 1 0 67 0 x\r\n", " Insufficient memory to contain HELP data."},
                   "HELP.CAL", [] { LoadHelpFile("HELP.CAL"); }, kHelpMemory - 1);
}

TEST(LoadHelpFile, AScreenWithoutEntriesStops) {
  ExpectSevereStop({"no entries", Fixture("help_sample.CAL"),
                    " HELP File is missing records for NONE", 10},
                   "HELP.CAL", [] {
                     LoadHelpFile("HELP.CAL");
                     helpPanel.helpGroup = 1;
                     DrawHelpPanel("NONE");
                   });
}

// The missing-records stop clears the screen in the colours the screen left; the
// unknown-ident stop sets the normal ones first.
TEST(ScriptFiles, EachStopClearsTheScreenInItsOwnColours) {
  struct Case {
    const char* what;
    const char* fileName;
    std::string bytes;
    std::function<void()> stop;
    int foreground, background;
  };
  const Case cases[] = {
      {"missing help records", "HELP.CAL", Fixture("help_sample.CAL"),
       [] {
         LoadHelpFile("HELP.CAL");
         ::Message();
         helpPanel.helpGroup = 1;
         DrawHelpPanel("NONE");
       },
       11, 0},
      {"unknown ident", "MACRO.CAL", Fixture("macro_sample.CAL"),
       [] {
         LoadMacroFile("MACRO.CAL");
         ::Message();
         RunScreenScript("nosuchident");
       },
       15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.WriteFile(c.fileName, c.bytes);
    run.Start(c.stop);
    const harness::ScreenView screen = run.Screen();
    for (const auto& [column, row] : {std::pair{1, 1}, {70, 5}, {11, 10}, {80, 25}}) {
      EXPECT_EQ(screen.Foreground(column, row), c.foreground) << column << "," << row;
      EXPECT_EQ(screen.Background(column, row), c.background) << column << "," << row;
    }
    run.Keys({harness::Enter});
    EXPECT_EQ(run.ExitCode(), 1);
  }
}

TEST(RunScreenScript, AnUnknownIdentStops) {
  ExpectSevereStop({"unknown", Fixture("macro_sample.CAL"),
                    " No MACRO records found for nosuchiden", 10},
                   "MACRO.CAL", [] {
                     LoadMacroFile("MACRO.CAL");
                     RunScreenScript("nosuchident");  // only ten characters are looked for
                   });
}

TEST(LoadMacroFile, KeepsTheFileAsItWasWhenItEndsOddly) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"no line end", "id a\r\ngo  1 01\r\nwr last", "last"},
      {"bare line feeds", "id a\ngo  1 01\nwr lf", "lf"},
      {"Ctrl+Z ends it", "id a\r\ngo  1 01\r\nwr kept\r\n\x1Awr lost\r\n", "kept"},
      {"a line of 100,000", "id a\r\ngo  1 01\r\nwr " + std::string(100000, 'h'),
       std::string(80, 'h')},
      {"binary comment", "id a\r\n\x01\x02\xFF\0zz\r\ngo  1 01\r\nwr ok"s, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.WriteFile("MACRO.CAL", c.bytes);
    run.Start([] {
      LoadMacroFile("MACRO.CAL");
      RunScreenScript("a");
    });
    EXPECT_EQ(run.ExitCode(), 0);
    EXPECT_EQ(run.Screen().Text(1, 1, static_cast<int>(c.shown.size())), c.shown);
  }
  Headless run;
  run.WriteFile("MACRO.CAL", "id a\r\nwr " + std::string(100000, 'h'));
  run.Start([] { LoadMacroFile("MACRO.CAL"); });
  EXPECT_EQ(macroTables.records[0].b, 252);  // the line is cut at 255 characters
}

// Every list of the shipped HELP.CAL fits on the screen below its panel's top row, has a
// title, and keeps its text-only lines after the ones the highlight can reach.
TEST(ScriptFiles, EveryShippedHelpListFitsItsPanel) {
  Headless run;
  run.Install();
  std::vector<std::string> lines;
  ASSERT_EQ(platform::ReadTextLines("HELP.CAL", lines), platform::kDosOk);
  auto tables = std::make_unique<HelpTables>();
  for (const std::string& line : lines) ASSERT_EQ(ParseHelpLine(line, *tables), HelpLineError::kNone);
  std::set<std::pair<std::string, int>> linked;  // groups shown only inside another list
  for (int n = 0; n < tables->entryCount; ++n)
    if (tables->entries[n].actionCode == kHelpLink)
      linked.insert({tables->entries[n].screenCode, tables->entries[n].actionArg & 0xFF});
  for (int n = 0; n < tables->entryCount; ++n) {
    const HelpEntry& entry = tables->entries[n];
    if (linked.contains({entry.screenCode, entry.group})) continue;
    const HelpList list = BuildHelpList(*tables, entry.screenCode, entry.group);
    SCOPED_TRACE(testing::Message() << entry.screenCode << " group " << int(entry.group));
    EXPECT_LE(list.listed, 17);  // rows 6 to 22 at level 1, 7 to 23 at level 2
    EXPECT_GT(tables->entries[list.entries[0] - 1].header, 0);
    for (int k = 0; k < list.listed; ++k)
      EXPECT_EQ(tables->entries[list.entries[k] - 1].actionCode == kHelpTextOnly,
                k >= list.selectable);
  }
}

// A file of random bytes (odd rounds), or of good records with random tails where any text
// is allowed, a bad record now and then, bare line feeds and a Ctrl+Z now and then.
std::string RandomFile(std::mt19937& random, int round, bool help) {
  auto tail = [&random](int most) {
    std::string text;
    for (int k = static_cast<int>(random() % most); k > 0; --k)
      text += static_cast<char>(random() % 256);
    return text;
  };
  std::string bytes;
  if (round % 2 == 1) return tail(3000);
  const std::string macroLines[] = {
      "id btmain", "id " + tail(11), "wr " + tail(300), "wl ", "wc \xF0<ESC> end\xFE",
      "go  5,10", "gs 10 03", "gc 80,25", "bo 01 20", "co yel", "cb    /blu", "co whi red",
      "se ", "sw ", "sb ", "cs ", "** " + tail(300), "xy" + tail(10)};
  const std::string helpLines[] = {
      "MAIN   1   0  67   0 " + tail(60), "MAIN   1   0 777   0 " + tail(40),
      "MAIN   1   0 222  60 sub-list",     "KEYS  60   0  88   0 back",
      "MAIN   1   0 555   7 link",         "MAIN   7   0 999   0 text only",
      "MAIN   1 128  81   0 masked",       "MAIN   1   0   0  59 F1",
      "ANY   60   0  50   0 second",       "MAIN 200   0  66   0 high group"};
  const std::string badLines[] = {"", "go 5,10", "co lgy yel", "wx x", "id 12345678901",
                                  "MAIN 1 0 67", "MAIN x", tail(20)};
  const int lines = 1 + static_cast<int>(random() % 40);
  for (int n = 0; n < lines; ++n) {
    if (random() % 40 == 0) bytes += badLines[random() % 8];
    else bytes += help ? helpLines[random() % 10] : macroLines[random() % 18];
    bytes += random() % 5 == 0 ? "\n" : "\r\n";
    if (random() % 60 == 0) bytes += '\x1A';
  }
  return bytes;
}

// What loaded is used: every script runs, and the panel takes a round of keys.
void UseWhatLoaded(bool help) {
  if (!help) {
    LoadMacroFile("MACRO.CAL");
    for (int i = 0; i < macroTables.identsUsed; ++i) RunScreenScript(macroTables.idents[i].Name());
    return;
  }
  LoadHelpFile("HELP.CAL");
  const uint8_t keys[][2] = {{13, 0}, {0, 80}, {'2', 0}, {13, 0}, {0, 80}, {27, 0},
                             {0, 68}, {'0', 0}, {'X', 0}, {' ', 0}, {27, 0}, {27, 0}};
  for (const auto& key : keys) {
    if (helpPanel.helpGroup == 0) {
      lastKey.ch = key::kEnter;
      OpenHelpPanel("MAIN", 1);
    }
    DrawHelpPanel("MAIN");
    lastKey.ch = key[0];
    lastKey.code = key[1];
    HandleHelpKey("MAIN", 1);
  }
}

TEST(ScriptFiles, RandomFilesLoadOrStopCleanly) {
  std::mt19937 random(1994);
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    for (bool help : {false, true}) {
      Headless run;
      run.WriteFile(help ? "HELP.CAL" : "MACRO.CAL", RandomFile(random, round, help));
      run.Start([help] { UseWhatLoaded(help); });
      if (!run.ExitCode().has_value()) run.Keys({harness::Enter});  // a severe stop waits
      EXPECT_TRUE(run.ExitCode() == 0 || run.ExitCode() == 1);
    }
  }
}

}  // namespace
