#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/headless_run.h"
#include "platform/console.h"
#include "scripts/help_panel.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::Up;

struct Chosen {
  uint8_t ch, code;
  bool operator==(const Chosen&) const = default;
};
std::vector<Chosen> chosen;  // what the panel handed to the screen, one per closing

// A screen that uses its panel the way every screen does, and notes each key the panel
// hands over when it closes. `mask` is the context it prepares before each read.
void PanelScreen(std::string code, int group, uint8_t mask) {
  LoadHelpFile("HELP.CAL");
  Normal();
  ClearScreen();
  for (;;) {
    if (helpPanel.helpGroup != 0) {
      DrawHelpPanel(code);
    } else {
      helpPanel.preparedMask = mask;
    }
    Normal();
    ReadInput();
    if (helpPanel.helpGroup == 0) {
      OpenHelpPanel(code, group);
      continue;
    }
    HandleHelpKey(code, lastKey.repeat);
    if (helpPanel.helpGroup == 0) chosen.push_back({lastKey.ch, lastKey.code});
  }
}

harness::Headless StartPanel(const char* code, int group = 1, uint8_t mask = 0,
                             const std::string& file = harness::Fixture("help_sample.CAL")) {
  chosen.clear();
  harness::Headless run;
  run.WriteFile("HELP.CAL", file);
  run.Start([code = std::string(code), group, mask] { PanelScreen(code, group, mask); });
  return run;
}

const std::string kTopLeft = "\xC9", kTopRight = "\xBB", kBottomLeft = "\xC8",
                  kBottomRight = "\xBC", kVertical = "\xBA";
std::string Bar(int n) { return std::string(n, '\xCD'); }
std::string Padded(std::string text, size_t n) {
  text.resize(n, ' ');
  return text;
}

// Rows of the level-1 panel (column 11, 60 wide) and of the level-2 one (column 14, 56 wide).
std::string TopRow(int level, const std::string& title) {
  const std::string inset = level == 1 ? "  " : "";
  return "   " + kTopLeft + Bar(11) + inset + " " + Padded(title, 25) + " " + inset + Bar(10) +
         kTopRight + "   ";
}
std::string EntryRow(int level, const std::string& number, const std::string& text) {
  const std::string inset = level == 1 ? "  " : "";
  return "   " + kVertical + " " + inset + number + Padded(text, 42) + inset + kVertical + "   ";
}
std::string BottomRow(int level) {
  return "   " + kBottomLeft + Bar(level == 1 ? 52 : 48) + kBottomRight + "   ";
}

int HighlightedRow(int column = 15) {
  harness::ScreenView screen;
  for (int row = 1; row <= 25; ++row)
    if (screen.Background(column, row) == 7) return row;
  return 0;
}

TEST(HelpPanel, OpensOnEnterSlashBackslashAndF1Only) {
  struct Case {
    const char* name;
    harness::Input key;
    bool opens;
  };
  const Case cases[] = {{"Enter", Enter, true},     {"slash", '/', true},
                        {"backslash", '\\', true},  {"F1", harness::F(1), true},
                        {"letter", 'c', false},     {"Down", Down, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Headless run = StartPanel("MAIN");
    run.Keys({c.key});
    EXPECT_EQ(run.Screen().Text(11, 4, 60) == TopRow(1, "MAIN MENU"), c.opens)
        << run.Screen().Dump();
    EXPECT_EQ(helpPanel.helpGroup, c.opens ? 1 : 0);
  }
}

TEST(HelpPanel, DrawsItsFrameTitleAndLines) {
  harness::Headless run = StartPanel("MAIN");
  run.Keys({Enter});
  const harness::ScreenView screen = run.Screen();
  const std::string rows[] = {
      std::string(60, ' '),
      TopRow(1, "MAIN MENU"),
      "   " + kVertical + std::string(52, ' ') + kVertical + "   ",
      EntryRow(1, " 1)  ", "Calendar of events"),
      EntryRow(1, " 2)  ", "Names and addresses"),
      EntryRow(1, " 3 x ", "Notes, only with context 1"),  // its mask is not in force
      EntryRow(1, " 4)  ", "About the keys \x18\x19"),
      EntryRow(1, " 5)  ", "Help on help"),
      EntryRow(1, "     ", "A line of text only"),
      "   " + kVertical + std::string(52, ' ') + kVertical + "   ",
      BottomRow(1),
      std::string(60, ' '),
  };
  for (int i = 0; i < 12; ++i) EXPECT_EQ(screen.Text(11, 3 + i, 60), rows[i]) << "row " << 3 + i;
  EXPECT_EQ(screen.Background(11, 15), 1);  // nothing below the panel
  struct Colour {
    int column, row, foreground, background;
  };
  const Colour colours[] = {
      {11, 3, 15, 5},  {11, 6, 15, 5},  // margins in the panel's face
      {14, 4, 14, 5},  {30, 4, 14, 5},  {14, 6, 14, 5}, {67, 6, 14, 5},  // frame and title
      {15, 6, 5, 7},   {66, 6, 5, 7},  // the highlighted line, up to the frame
      {15, 7, 15, 5},  {40, 8, 15, 5},
  };
  for (const Colour& c : colours) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(screen.Foreground(c.column, c.row), c.foreground);
    EXPECT_EQ(screen.Background(c.column, c.row), c.background);
  }
}

TEST(HelpPanel, MovesTheHighlightRedrawingOnlyTheLinesThatChanged) {
  harness::Headless run = StartPanel("MAIN");
  run.Keys({Enter});
  platform::console.frame.cells[7][30].ch = '#';  // over line 3, which must stay untouched
  struct Step {
    const char* what;
    harness::Input key;
    int row;
  };
  const Step steps[] = {
      {"Down", Down, 7},
      {"Up", Up, 6},
      {"digit", '4', 9},
      {"digit past the selectable lines", '6', 9},
      {"End", harness::End, 6 + 4},
      {"Down at the last", Down, 10},
      {"blank wraps", ' ', 6},
      {"mouse three steps down", harness::MouseMove(0, 27), 9},
      {"Home", harness::Home, 6},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    run.Keys({step.key});
    EXPECT_EQ(HighlightedRow(), step.row) << run.Screen().Dump();
    EXPECT_EQ(run.Screen().Char(31, 8), '#');
  }
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(run.Tones().empty());
}

TEST(HelpPanel, ChoosingALineClosesThePanelAndHandsOverItsKey) {
  struct Case {
    const char* what;
    std::vector<harness::Input> keys;
    Chosen key;
  };
  const Case cases[] = {
      {"Enter", {Enter, Enter}, {'C', 0}},
      {"F10", {Enter, Down, harness::F(10)}, {'N', 0}},
      {"an extended key", {Enter, '5', Enter}, {0, 59}},
      {"hot key in lower case", {Enter, 'n'}, {'N', 0}},
      {"extended hot key", {Enter, harness::F(1)}, {0, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::Headless run = StartPanel("MAIN");
    run.Keys(c.keys);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], c.key);
    EXPECT_EQ(helpPanel.helpMask, 0);
    for (int row = 3; row <= 14; ++row) {  // the panel's area is cleared
      EXPECT_EQ(run.Screen().Text(11, row, 60), std::string(60, ' ')) << row;
      EXPECT_EQ(run.Screen().Background(11, row), 1) << row;
    }
  }
}

TEST(HelpPanel, EscapeClosesWithoutAKey) {
  harness::Headless run = StartPanel("MAIN");
  run.Keys({Enter, Down, Esc});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (Chosen{0, 0}));
  EXPECT_EQ(run.Screen().Text(11, 4, 60), std::string(60, ' '));
  run.Keys({Enter});  // reopening highlights the line used last
  EXPECT_EQ(HighlightedRow(), 7);
}

TEST(HelpPanel, UnavailableLinesBeepAndStayOpen) {
  const platform::RecordedTone low{523, 15};
  harness::Headless run = StartPanel("MAIN");
  run.Keys({Enter, '3', Enter});
  EXPECT_EQ(run.Tones(), std::vector<platform::RecordedTone>{low});
  EXPECT_EQ(helpPanel.helpGroup, 1);
  run.Keys({'q'});  // its hot key beeps too, and is used up
  EXPECT_EQ(run.Tones().size(), 2u);
  EXPECT_EQ(helpPanel.helpGroup, 1);
  EXPECT_EQ(HighlightedRow(), 8);
  EXPECT_TRUE(chosen.empty());

  harness::Headless context = StartPanel("MAIN", 1, 128);  // the screen prepares context 1
  context.Keys({Enter});
  EXPECT_EQ(helpPanel.preparedMask, 0);
  EXPECT_EQ(helpPanel.helpMask, 128);
  EXPECT_EQ(context.Screen().Text(18, 8, 5), " 3)  ");
  context.Keys({'q'});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (Chosen{'Q', 0}));
}

TEST(HelpPanel, SubListOpensOverThePanelAndKeepsItsHighlight) {
  harness::Headless run = StartPanel("MAIN");
  run.Keys({Enter, '4', Enter});
  const harness::ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(14, 5, 56), std::string(56, ' '));
  EXPECT_EQ(screen.Text(14, 6, 56), TopRow(2, "THE KEYS"));
  EXPECT_EQ(screen.Text(14, 7, 56), EntryRow(2, " 1)  ", "First key"));
  EXPECT_EQ(screen.Text(14, 9, 56), EntryRow(2, " 3)  ", "Back to the menu"));
  EXPECT_EQ(screen.Text(14, 10, 56), BottomRow(2));
  EXPECT_EQ(screen.Text(14, 11, 56), std::string(56, ' '));
  EXPECT_EQ(screen.Background(14, 7), 1);  // its margins are in the normal colours
  EXPECT_EQ(screen.Background(18, 7), 7);
  EXPECT_EQ(screen.Background(11, 3), 5);  // level 1 still shows around it
  EXPECT_EQ(screen.Char(67, 12), 0xBA);
  EXPECT_EQ(screen.Char(14, 13), 0xC8);

  run.Keys({Down, Esc});  // back to level 1 on the line that opened the sub-list
  EXPECT_EQ(screen.Text(11, 4, 60), TopRow(1, "MAIN MENU"));
  EXPECT_EQ(HighlightedRow(), 9);
  run.Keys({Enter});  // again: the sub-list's highlight is where it was left
  EXPECT_EQ(HighlightedRow(18), 8);
  run.Keys({'3', Enter});  // the "X" line goes back as well
  EXPECT_EQ(screen.Text(11, 4, 60), TopRow(1, "MAIN MENU"));
  EXPECT_EQ(HighlightedRow(), 9);
  EXPECT_TRUE(chosen.empty());
}

TEST(HelpPanel, ASubListLongerThanThePanelLeavesNothingBehind) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "a line chosen" : "back to level 1");
    harness::Headless run = StartPanel("SHRT");
    run.Keys({Enter, Enter});
    EXPECT_EQ(run.Screen().Text(14, 12, 56), BottomRow(2));
    run.Keys({choose ? Enter : Esc});
    EXPECT_EQ(helpPanel.helpGroup, choose ? 0 : 1);
    for (int row = 10; row <= 13; ++row) {
      EXPECT_EQ(run.Screen().Text(14, row, 56), std::string(56, ' ')) << row;
      EXPECT_EQ(run.Screen().Background(14, row), 1) << row;
    }
  }
}

TEST(HelpPanel, ZeroHighlightsLineTen) {
  harness::Headless ten = StartPanel("TENS");
  ten.Keys({Enter, '0'});
  EXPECT_EQ(HighlightedRow(), 15);
  ten.Keys({Enter});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].ch, 'J');

  harness::Headless nine = StartPanel("NINE");
  nine.Keys({Enter, Down, '0'});
  EXPECT_EQ(HighlightedRow(), 7);
  EXPECT_EQ(nine.Screen().Text(11, 4, 60), TopRow(1, ""));  // no header line before it
}

TEST(HelpPanel, HotKeysOfSeveralLinesAndLinkedGroups) {
  harness::Headless run = StartPanel("TWIN");
  run.Keys({Enter});
  EXPECT_EQ(run.Screen().Text(23, 9, 8), "Linked C");  // a link line is not shown
  EXPECT_EQ(run.Screen().Text(18, 10, 5), " 5 x ");
  run.Keys({'d'});
  EXPECT_EQ(run.Tones().size(), 1u);
  run.Keys({'a'});  // both "A" lines close the panel; the highlight ends on the later one
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (Chosen{'A', 0}));
  run.Keys({Enter});
  EXPECT_EQ(HighlightedRow(), 8);
}

TEST(HelpPanel, ATextOnlyLineChosenGoesBack) {
  harness::Headless run = StartPanel("ODDS");  // it stands first, so the highlight reaches it
  run.Keys({Enter});
  EXPECT_EQ(run.Screen().Text(18, 6, 25), "     Read this first     ");
  run.Keys({Enter});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (Chosen{0, 0}));
}

// A sub-list of explanations has no line the highlight can reach: it opens on its first
// line, and Enter there goes back.
TEST(HelpPanel, ASubListOfTextOnlyLinesOpensOnItsFirstLine) {
  harness::Headless run = StartPanel("EXPL");
  run.Keys({Enter, Down, Enter});
  EXPECT_EQ(run.Screen().Text(14, 6, 56), TopRow(2, "EXPLANATIONS"));
  EXPECT_EQ(run.Screen().Text(14, 7, 56), EntryRow(2, "     ", "Explanation one"));
  EXPECT_EQ(HighlightedRow(18), 7);
  run.Keys({Enter});
  EXPECT_EQ(helpPanel.helpGroup, 1);
  EXPECT_EQ(run.Screen().Text(11, 4, 60), TopRow(1, "EXPLAINED"));
  EXPECT_EQ(HighlightedRow(), 7);
  EXPECT_TRUE(chosen.empty());
}

TEST(HelpPanel, AReadWithoutAKeyChoosesNothing) {
  harness::Headless run = StartPanel("ZERO");
  run.Keys({Enter, harness::ShiftState(platform::kCapsLock)});  // the read ends with no key
  EXPECT_EQ(helpPanel.helpGroup, 1);
  EXPECT_TRUE(chosen.empty());
}

// The panel holds 20 lines, and those that would fall below the screen are not drawn.
TEST(HelpPanel, ALongListStopsAtTheScreensEnd) {
  std::string file = "LONG 1 0 777 0 LONG\r\n";
  for (int i = 1; i <= 22; ++i)
    file += "LONG 1 0 " + std::to_string(64 + i) + " 0 Line " + std::to_string(i) + "\r\n";
  harness::Headless run = StartPanel("LONG", 1, 0, file);
  run.Keys({Enter});
  EXPECT_EQ(run.Screen().Text(11, 3, 60), std::string(60, ' '));  // nothing scrolled
  EXPECT_EQ(run.Screen().Text(11, 25, 60), EntryRow(1, "20)  ", "Line 20"));
  run.Keys({'u'});  // the key of line 21, which is not in the list
  EXPECT_TRUE(chosen.empty());
  run.Keys({harness::End, Enter});
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].ch, 'T');
}

}  // namespace
