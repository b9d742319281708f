#include "toolkit/widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "harness/headless_run.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

using harness::Headless;

TEST(Texts, PaddingTrimmingAndCase) {
  EXPECT_EQ(PadRight("abc", 6), "abc   ");
  EXPECT_EQ(PadRight(std::string(70, 'x'), 67), std::string(70, 'x'));
  EXPECT_EQ(PadRight("", 0), "");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(TrimRight("   "), "");
  // cut to 80 first: the blanks that end up last go too
  EXPECT_EQ(TrimRight(std::string(75, 'y') + std::string(10, ' ') + "zz"), std::string(75, 'y'));

  std::string text = "azAZ09{}\x84\xA4";
  UpperCase(text);
  EXPECT_EQ(text, "AZAZ09{}\x84\xA4");  // only a-z change, not the PC's accented letters
  std::string arrows = "\x9C\x9D\x9E\x9F\x9B\xA0";
  ArrowGlyphs(arrows);
  EXPECT_EQ(arrows, "\x1B\x1A\x18\x19\x9B\xA0");
}

TEST(FindText, FirstMatchFromStart) {
  struct Case { const char* needle; const char* haystack; int start; bool found; int first, last; };
  const Case cases[] = {
      {"SMITH", "John smith, Smithtown", 1, true, 6, 10},
      {"SMITH", "John smith, Smithtown", 7, true, 13, 17},
      {"SMITH", "John smith, Smithtown", 14, false, 0, 0},
      {"TOWN", "Smithtown", 1, true, 6, 9},       // at the last place it can start
      {"LONGER", "LONG", 1, false, 0, 0},        // needle longer than the haystack
      {"", "anything", 1, false, 0, 0},
      {"AB", "", 1, false, 0, 0},
      {"ab", "ab", 1, false, 0, 0},              // the needle is taken as it is
      {"A", "xa", 0, true, 2, 2},                // a start before the text counts from 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.needle << " in " << c.haystack << " from " << c.start);
    const TextMatch match = FindText(c.needle, c.haystack, c.start);
    EXPECT_EQ(match.found, c.found);
    EXPECT_EQ(match.first, c.first);
    EXPECT_EQ(match.last, c.last);
  }
}

TEST(GroupDigits, SeparatorsSignAndFraction) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"1234567", "1,234,567"},        {"123", "123"},
      {"1234", "1,234"},               {"123456", "123,456"},
      {"1234567-", "-1,234,567"},      {"-1234.56789", "-1,234.56789"},
      {" 12 345 ", "12,345"},          {"+5", "+5"},
      {".25", ".25"},                  {"-.5", "-.5"},
      {"1000.", "1,000."},             {"**              ", "**"},
      {"", ""},                        {"0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(GroupDigits(c.in), c.out);
  }
  // each part keeps at most 30 characters
  const std::string grouped = GroupDigits(std::string(35, '1') + "." + std::string(35, '2'));
  EXPECT_EQ(grouped, "111,111,111,111,111,111,111,111,111,111." + std::string(30, '2'));
}

TEST(CleanNumberInput, CommasBlanksAndLoneSigns) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"1,234,567.5   ", "1234567.5"}, {"     ", "0"}, {"", "0"},   {",,,", "0"},
      {"-", "-0"},                     {"+  ", "+0"}, {"-,", "-0"}, {" 5", " 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.in << '"');
    EXPECT_EQ(CleanNumberInput(c.in), c.out);
  }
}

TEST(Keys, PrintKeysAndSideKeys) {
  for (int code = 0; code < 256; ++code) {
    const bool print = code == 104 || code == 105 || code == 106 || code == 110 ||
                       code == 120 || code == 121 || code == 122 || code == 126;
    EXPECT_EQ(IsPrintKey(static_cast<uint8_t>(code)), print) << code;
  }
  for (uint8_t code : {key::kUp, key::kLeft, key::kRight, key::kDown}) EXPECT_TRUE(IsArrowKey(code));
  EXPECT_FALSE(IsArrowKey(key::kHome));

  uint8_t left = key::kLeft, up = key::kUp;
  DropSideKeys(left);
  DropSideKeys(up);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(up, key::kUp);
}

TEST(KeypadDigit, DigitsBecomeTheKeypadsCursorKeys) {
  const uint8_t expected[9] = {key::kEnd,   key::kDown, key::kPgDn, key::kLeft, 0,
                               key::kRight, key::kHome, key::kUp,   key::kPgUp};
  for (int digit = 1; digit <= 9; ++digit) {
    uint8_t ch = static_cast<uint8_t>('0' + digit), code = 99;
    EXPECT_TRUE(KeypadDigit(ch, code)) << digit;
    EXPECT_EQ(ch, 0) << digit;
    EXPECT_EQ(code, expected[digit - 1]) << digit;
  }
  for (uint8_t other : {uint8_t{'0'}, uint8_t{'a'}, uint8_t{' '}, uint8_t{0}}) {
    uint8_t ch = other, code = 7;
    EXPECT_FALSE(KeypadDigit(ch, code)) << int(other);
    EXPECT_EQ(ch, other);
    EXPECT_EQ(code, 7);
  }
}

TEST(Switches, SideStepAndToggle) {
  struct Case { uint8_t ch, code; Side from, to; };
  const Case cases[] = {
      {key::kTab, 0, Side::kLeft, Side::kRight},   {key::kTab, 0, Side::kRight, Side::kLeft},
      {0, key::kShiftTab, Side::kLeft, Side::kRight}, {0, 85, Side::kRight, Side::kLeft},
      {0, 85, Side::kLeft, Side::kLeft},           {0, 87, Side::kLeft, Side::kRight},
      {0, key::kLeft, Side::kRight, Side::kRight}, {'x', 0, Side::kLeft, Side::kLeft},
  };
  for (const Case& c : cases) {
    Side side = c.from;
    SideSwitch(c.ch, c.code, side);
    EXPECT_EQ(side, c.to) << int(c.ch) << "/" << int(c.code);
  }

  int field = 1;
  StepField(key::kUp, field, 1, 7);
  EXPECT_EQ(field, 1);
  for (int i = 0; i < 9; ++i) StepField(key::kDown, field, 1, 7);
  EXPECT_EQ(field, 7);
  StepField(key::kUp, field, 1, 7);
  StepField(key::kLeft, field, 1, 7);
  EXPECT_EQ(field, 6);

  bool flag = false;
  Toggle(flag);
  EXPECT_TRUE(flag);
  Toggle(flag);
  EXPECT_FALSE(flag);
}

TEST(TwoButtonBar, ArrowsChooseTheButtonEnterOnTheLeftOneSteps) {
  struct Case { uint8_t ch, code; int selected; Direction direction; uint8_t ch2, code2; int selected2; };
  const Case cases[] = {
      {0, key::kLeft, 2, Direction::kDown, 0, key::kLeft, 1},
      {0, key::kRight, 1, Direction::kDown, 0, key::kRight, 2},
      {key::kEnter, 0, 1, Direction::kDown, 0, key::kDown, 1},
      {key::kEnter, 0, 1, Direction::kUp, 0, key::kUp, 1},
      {key::kEnter, 0, 2, Direction::kUp, key::kEnter, 0, 2},  // the help button keeps Enter
      {'a', 0, 1, Direction::kDown, 'a', 0, 1},
  };
  for (const Case& c : cases) {
    uint8_t ch = c.ch, code = c.code;
    int selected = c.selected;
    TwoButtonBar(ch, code, selected, c.direction);
    SCOPED_TRACE(testing::Message() << int(c.ch) << "/" << int(c.code) << " on " << c.selected);
    EXPECT_EQ(ch, c.ch2);
    EXPECT_EQ(code, c.code2);
    EXPECT_EQ(selected, c.selected2);
  }
}

TEST(GridCursor, MovesWithinTheGridAndWrapsOnTheSpaceBar) {
  Headless run;  // the space bar asks for the shift state
  struct Case { GridLayout layout; int width, height, cell; uint8_t ch, code; int to; };
  const GridLayout across = GridLayout::kAcross, down = GridLayout::kDown;
  const Case cases[] = {
      {across, 4, 3, 4, 0, key::kRight, 4},   {across, 4, 3, 3, 0, key::kRight, 4},
      {across, 4, 3, 5, 0, key::kLeft, 5},    {across, 4, 3, 6, 0, key::kLeft, 5},
      {across, 4, 3, 2, 0, key::kUp, 2},      {across, 4, 3, 6, 0, key::kUp, 2},
      {across, 4, 3, 9, 0, key::kDown, 9},    {across, 4, 3, 8, 0, key::kDown, 12},
      {across, 4, 3, 12, ' ', 0, 1},          {across, 4, 3, 7, ' ', 0, 8},
      {across, 4, 3, 7, 'x', 0, 7},           {across, 4, 3, 7, 0, key::kHome, 7},
      {across, 1, 1, 1, 0, key::kLeft, 1},    {across, 1, 1, 1, 0, key::kRight, 1},
      {across, 1, 1, 1, ' ', 0, 1},           {across, 12, 1, 1, 0, key::kLeft, 1},
      {down, 4, 3, 5, 0, key::kLeft, 1},      {down, 4, 3, 2, 0, key::kLeft, 2},
      {down, 4, 3, 8, 0, key::kRight, 12},    {down, 4, 3, 5, 0, key::kUp, 5},
      {down, 4, 3, 6, 0, key::kUp, 5},        {down, 4, 3, 8, 0, key::kDown, 8},
  };
  for (const Case& c : cases) {
    int cell = c.cell;
    GridCursor(c.ch, c.code, cell, c.width, c.height, c.layout);
    EXPECT_EQ(cell, c.to) << (c.layout == across ? "across " : "down ") << c.width << "x"
                          << c.height << " cell " << c.cell << " key " << int(c.ch) << "/"
                          << int(c.code);
  }
}

TEST(GridCursor, ShiftSpaceStepsBackFromTheFirstCellToTheLast) {
  Headless run;
  int cell = 1;
  run.Start([&] {
    for (;;) {
      ReadInput();
      GridCursor(lastKey.ch, lastKey.code, cell, 4, 3, GridLayout::kAcross);
    }
  });
  run.Keys({harness::ShiftBlank()});
  EXPECT_EQ(cell, 12);
  run.Keys({harness::ShiftBlank()});
  EXPECT_EQ(cell, 11);
}

struct DateValues {
  int year, month, day;
  bool operator==(const DateValues&) const = default;
};

TEST(PickerSwitch, EscapePutsTheKeptValuesBackEnterKeepsTheNewOnes) {
  Headless run;
  struct Case { uint8_t closeCh, closeCode; DateValues after; };
  const Case cases[] = {
      {key::kEscape, 0, {1994, 9, 6}},
      {key::kEnter, 0, {2001, 2, 28}},
      {0, key::kF10, {2001, 2, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.closeCh) << "/" << int(c.closeCode));
    DateValues field{1994, 9, 6}, saved{0, 0, 0};
    bool open = false;
    uint8_t ch = 0, code = key::kF2;
    WriteAt(1, 1, "field");
    PickerSwitch(open, saved, field, ch, code);
    EXPECT_TRUE(open);
    EXPECT_EQ(saved, (DateValues{1994, 9, 6}));
    EXPECT_EQ(run.Screen().Text(1, 1, 5), "     ");  // the picker gets a clear screen

    field = {2001, 2, 28};  // what the picker changed
    ch = 'j';
    code = 0;
    PickerSwitch(open, saved, field, ch, code);
    EXPECT_TRUE(open);
    EXPECT_EQ(ch, 'j');

    WriteAt(1, 1, "picker");
    ch = c.closeCh;
    code = c.closeCode;
    PickerSwitch(open, saved, field, ch, code);
    EXPECT_FALSE(open);
    EXPECT_EQ(field, c.after);
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run.Screen().Text(1, 1, 6), "      ");
  }
}

TEST(PickerSwitch, ClosedPickerTakesOnlyF2) {
  Headless run;
  std::array<int, 3> field{12, 30, 0}, saved{};
  bool open = false;
  uint8_t ch = key::kEscape, code = 0;
  PickerSwitch(open, saved, field, ch, code);
  EXPECT_FALSE(open);
  EXPECT_EQ(ch, key::kEscape);
  ch = 0;
  code = key::kF10;
  PickerSwitch(open, saved, field, ch, code);
  EXPECT_FALSE(open);
  EXPECT_EQ(code, key::kF10);
}

TEST(Indicators, Texts) {
  EXPECT_EQ(InsertIndicatorText(true, true), " /INSERT\\ ");
  EXPECT_EQ(InsertIndicatorText(false, true), " TYPEOVER ");
  EXPECT_EQ(InsertIndicatorText(true, false), " /insert\\ ");
  EXPECT_EQ(InsertIndicatorText(false, false), " typeover ");

  EXPECT_EQ(MoreIndicatorText(0, 0), std::string(10, ' '));
  EXPECT_EQ(MoreIndicatorText(10, 25), "   more \x1F ");
  EXPECT_EQ(MoreIndicatorText(25, 25), " - end -  ");
  EXPECT_EQ(MoreIndicatorText(30, 25), " - end -  ");

  EXPECT_EQ(EntryCounterText(3, 12, 500), "    3 of 12 (max 500)");
  EXPECT_EQ(EntryCounterText(0, 0, 50), "");
  EXPECT_EQ(EntryCounterText(1, -1, 50), "");
  EXPECT_EQ(EntryCounterText(12345, 12345, 500), " 12345 of 12345 (max 500)");
}

// The colour of each of the cells from column 1 of row 1.
std::string Colours(int length) {
  harness::ScreenView screen;
  std::string colours;
  for (int column = 1; column <= length; ++column)
    colours += std::to_string(screen.Foreground(column, 1)) + "/" +
               std::to_string(screen.Background(column, 1)) + " ";
  return colours;
}

TEST(Indicators, WrittenAtTheCursorInTheirColours) {
  Headless run;
  Banner();
  GotoXY(1, 1);
  InsertIndicator(false, true);
  WriteText("x");
  EXPECT_EQ(run.Screen().Text(1, 1, 11), " TYPEOVER x");
  EXPECT_EQ(run.Screen().Foreground(11, 1), 15);  // back to Normal
  EXPECT_EQ(run.Screen().Background(11, 1), 1);

  GotoXY(1, 2);
  MoreIndicator(3, 9);
  EntryCounter(3, 9, 50);
  EXPECT_EQ(run.Screen().Text(1, 2, 29), "   more \x1F     3 of 9 (max 50)");
}

TEST(DirectionMark, TheBlinkingHalfShowsTheSelectedButton) {
  const std::string dim = "7/1 ", blink = "142/0 ";
  struct Case { int kind; Direction direction; int entry; const char* text; std::string colours; };
  const Case cases[] = {
      {1, Direction::kDown, 5, " \x19 / ", blink + blink + blink + dim + dim},
      {1, Direction::kUp, 5, " \x18 / ", blink + blink + blink + dim + dim},
      {2, Direction::kDown, 5, " \x19 / ", dim + dim + blink + blink + blink},
      {2, Direction::kUp, 6, " \xF9 \xF9 ", dim + dim + dim + dim + dim},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " entry " << c.entry);
    Headless run;
    GotoXY(1, 1);
    DirectionMark(c.kind, c.direction, 5, c.entry);
    WriteText("x");
    EXPECT_EQ(run.Screen().Text(1, 1, 5), c.text);
    EXPECT_EQ(Colours(6), c.colours + "15/1 ");
  }
}

TEST(FieldBracket, HalfBlocksDimTextNormalThenTitle) {
  Headless run;
  GotoXY(1, 1);
  FieldBracket("ab");
  WriteText("x");
  EXPECT_EQ(run.Screen().Text(1, 1, 5), "\xDD" "ab\xDE" "x");
  EXPECT_EQ(Colours(5), "7/1 15/1 15/1 7/1 14/1 ");
}

TEST(EditorLineLabel, LabelsOfNamesAndNotes) {
  struct Case { EntryKind kind; int line; const char* label; };
  const EntryKind names = EntryKind::kNames, notes = EntryKind::kNotes;
  const Case cases[] = {
      {names, 0, "Action:"},  {names, 1, " Name: "}, {names, 2, "       "},
      {names, 3, " Addr: "},  {names, 6, "       "}, {names, 11, "Tel#1: "},
      {names, 12, "   #2: "}, {names, 13, " Fax : "}, {names, 14, "Notes: "},
      {names, 17, "       "}, {names, 18, "Action:"}, {notes, 0, "Action:"},
      {notes, 1, "Title: "},  {notes, 3, " Text: "}, {notes, 11, "       "},
      {notes, 14, "       "}, {notes, 18, "Action:"},
  };
  Headless run;
  for (const Case& c : cases) {
    GotoXY(1, 1);
    EditorLineLabel(c.kind, c.line, 2, false);
    EXPECT_EQ(run.Screen().Text(1, 1, 7), c.label) << c.line;
  }
  GotoXY(1, 1);
  EditorLineLabel(names, 11, 11, true);
  WriteText("x");
  EXPECT_EQ(run.Screen().Text(1, 1, 8), "TEL#1: x");
  EXPECT_EQ(Colours(8), "0/7 0/7 0/7 0/7 0/7 0/7 0/7 15/1 ");
}

}  // namespace
