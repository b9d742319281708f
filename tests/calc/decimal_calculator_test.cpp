#include "calc/decimal_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/headless_run.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"
#include "toolkit/widgets.h"

using namespace harness;

namespace {

constexpr int kHigh = 1200;

void OpenCalculator(Headless& run, int openings = 1) {
  run.Install();
  run.Start([openings] {
    LoadHelpFile("HELP.CAL");
    LoadMacroFile("MACRO.CAL");
    for (int i = 0; i < openings; ++i) RunDecimalCalculator();
  });
}

// The result rows from their label on: label, the sign's column, then the grouped number.
std::string ResultRow(const Headless& run, int row) { return TrimRight(run.Screen().Text(16, row, 40)); }
std::string Operand(const Headless& run, int row) { return run.Screen().Text(26, row, 16); }

}  // namespace

TEST(DecimalCalculator, ShowsTheSixResultsOfTheOperands) {
  Headless run;
  OpenCalculator(run);
  const char* const start[] = {"  A+B =    0", "  A-B =    0", "   \xFB" "A =    0",
                               "   A\xFD =    0", "  A*B =    0", "  A/B =    **"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ResultRow(run, 12 + i), start[i]) << run.Screen().Dump();

  run.Keys({"10,000.00", Down, "3", Up, Up, "2"});  // accuracy "2": two decimals
  EXPECT_EQ(ResultRow(run, 12), "  A+B =    10,003") << run.Screen().Dump();
  EXPECT_EQ(ResultRow(run, 13), "  A-B =    9,997");
  EXPECT_EQ(ResultRow(run, 14), "   \xFB" "A =    100");
  EXPECT_EQ(ResultRow(run, 15), "   A\xFD =    100,000,000");
  EXPECT_EQ(ResultRow(run, 16), "  A*B =    30,000");
  EXPECT_EQ(ResultRow(run, 17), "  A/B =    3,333.33");
  EXPECT_EQ(Operand(run, 7), PadRight("10,000.00", 16));

  run.Keys({"0"});  // no decimals
  EXPECT_EQ(ResultRow(run, 17), "  A/B =    3,333");
  run.Keys({"="});  // as many as fit
  EXPECT_EQ(ResultRow(run, 17), "  A/B =    3,333.33333333333");
}

TEST(DecimalCalculator, EnterOnAResultMovesItIntoTheCurrentOperand) {
  Headless run;
  OpenCalculator(run, 2);
  run.Keys({"10,000.00", Down, "3", Down, Down, Down, Down, Down});  // onto A*B
  run.Keys({Enter});
  EXPECT_EQ(Operand(run, 7), PadRight("30,000", 16)) << run.Screen().Dump();
  EXPECT_EQ(ResultRow(run, 16), "  A*B =    90,000");

  // grouped, A squared needs more than 16 characters: the plain digits go instead
  run.Keys({Up, Up, Up, Up, Up, Up, F(6), "12345678", Down, Down, Down, Down, Down});
  ASSERT_EQ(ResultRow(run, 15), "   A\xFD =    152,415,765,279,684");
  run.Keys({Enter});
  EXPECT_EQ(Operand(run, 7), PadRight("152415765279684", 16));

  // the operands and results stay for the next opening
  run.Keys({Esc});
  EXPECT_EQ(Operand(run, 7), PadRight("152415765279684", 16)) << run.Screen().Dump();
  EXPECT_EQ(Operand(run, 9), PadRight("3", 16));
}

TEST(DecimalCalculator, AltDAndAltUSwapTheOperandsAndTheCursorFollows) {
  Headless run;
  OpenCalculator(run);
  run.Keys({"5", Down, "7", Up});
  run.ClearTones();
  run.Keys({Alt('d')});
  EXPECT_EQ(Operand(run, 7), PadRight("7", 16));
  EXPECT_EQ(Operand(run, 9), PadRight("5", 16));
  EXPECT_EQ(run.Screen().CursorRow(), 9);  // on B, where the 5 went
  EXPECT_EQ(run.Screen().CursorColumn(), 26);
  EXPECT_EQ(run.Screen().Text(2, 7, 12), " Current -->");  // A stays the current operand
  ASSERT_EQ(run.Tones().size(), 1u);
  EXPECT_EQ(run.Tones()[0].hertz, kHigh);
  run.Keys({Alt('u')});
  EXPECT_EQ(Operand(run, 7), PadRight("5", 16));
  EXPECT_EQ(run.Screen().CursorRow(), 7);
}

TEST(DecimalCalculator, AnOperandThatIsNoNumberIsMarked) {
  Headless run;
  OpenCalculator(run);
  run.Keys({"1.2.3", Down, "4"});
  EXPECT_EQ(run.Screen().Text(26, 8, 13), "^^ Invalid ^^");
  EXPECT_EQ(ResultRow(run, 12), "  A+B =    0");
  EXPECT_EQ(ResultRow(run, 17), "  A/B =    0");
  run.Keys({Up, End, Backspace, Backspace});
  EXPECT_EQ(run.Screen().Text(26, 8, 13), std::string(13, ' '));
  EXPECT_EQ(ResultRow(run, 12), "  A+B =    5.2");
}

TEST(DecimalCalculator, F1OpensTheMenuWhoseCommandsActOnTheScreen) {
  Headless run;
  OpenCalculator(run);
  run.Keys({"5", Down, "7", Up, F(1)});
  EXPECT_EQ(run.Screen().Text(31, 4, 18), "DECIMAL CALCULATOR") << run.Screen().Dump();
  EXPECT_EQ(run.Screen().Text(20, 7, 3), " x ");  // Alt+U needs the cursor on B
  run.Keys({"4", Enter});  // the keys of the text fields, one level down
  EXPECT_EQ(run.Screen().Text(30, 6, 23), "KEYS OF THE TEXT FIELDS") << run.Screen().Dump();
  run.Keys({Esc, "1", Enter});  // back up, then Alt+D from the menu
  EXPECT_EQ(Operand(run, 7), PadRight("7", 16)) << run.Screen().Dump();
  EXPECT_EQ(run.Screen().CursorRow(), 9);

  // closing the menu draws the whole screen again, the accuracy row too
  run.Keys({"3", F(1), Esc});
  EXPECT_EQ(run.Screen().Text(25, 5, 6), " 0  1 ") << run.Screen().Dump();
  EXPECT_EQ(Operand(run, 9), PadRight("35", 16));
  EXPECT_EQ(ResultRow(run, 12), "  A+B =    42");
}

TEST(DecimalCalculator, IsTheMainMenusI) {
  Headless run = StartInstalled();
  run.Keys({Enter, Enter, "i"});  // both welcome pages, then "I"
  EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-DCAL") << run.Screen().Dump();
  run.Keys({"12", Esc});
  EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-MAIN") << run.Screen().Dump();
  run.Keys({"I"});
  EXPECT_EQ(Operand(run, 7), PadRight("12", 16));
}

TEST(DecimalCalculator, HintsAndColoursFollowTheField) {
  struct Case {
    const char* where;
    std::vector<Input> keys;  // from a fresh opening, the cursor on A with A current
    const char* hints[4];     // rows 20 to 23 from column 1, without trailing blanks
  };
  const Case cases[] = {
      {"A, current", {},
       {"", "          - Key a number in the format:",
        "          \"10,000.00\"  \"-123.4567\"  (commas are ignored).",
        "               - <alt + d> : Switch \"A\" and \"B\"."}},
      {"B while A is current", {Down},
       {"          - <ENTER>:  Make \"B\" the current field.",
        "          - Key a number in the format:",
        "          \"10,000.00\"  \"-123.4567\"  (commas are ignored).",
        "               - <alt + u> : Switch \"B\" and \"A\"."}},
      {"A while B is current", {Down, Enter, Up},
       {"          - <ENTER>:  Make \"A\" the current field.",
        "          - Key a number in the format:",
        "          \"10,000.00\"  \"-123.4567\"  (commas are ignored).",
        "               - <alt + d> : Switch \"A\" and \"B\"."}},
      {"accuracy", {Up},
       {"          - Use <\x1A,\x1B> and <ENTER> to change decimal accuracy, or",
        "            key \"0\" through \"9\", \"-\" for 10, \"=\" for max.", "", ""}},
      {"a result", {Down, Down, Down},
       {"          - <ENTER>:  Move highlighted field to the",
        "                      current field and recalculate.", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Headless run;
    OpenCalculator(run);
    if (!c.keys.empty()) run.Keys(c.keys);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(TrimRight(run.Screen().Row(20 + i)), c.hints[i]) << run.Screen().Dump();
      EXPECT_EQ(run.Screen().Background(80, 20 + i), 0);  // the Message role to the row's end
    }
    const size_t bracket = std::string(c.hints[0]).find('<');
    if (bracket == std::string::npos) continue;
    const int column = static_cast<int>(bracket) + 1;  // "<" in light cyan, the key in white
    EXPECT_EQ(run.Screen().Foreground(column, 20), 11);
    EXPECT_EQ(run.Screen().Foreground(column + 1, 20), 15);
  }
}

TEST(DecimalCalculator, AccuracyRowAndInvalidMarkColours) {
  Headless run;
  OpenCalculator(run);
  run.Keys({"1.2.3", Up, Left, Left});  // "Max" chosen, " 9 " under the cursor
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(25, 5, 39), " 0  1  2  3  4  5  6  7  8  9  10  Max ");
  EXPECT_EQ(screen.Foreground(59, 5), 14);  // accuracyChoice: Banner
  EXPECT_EQ(screen.Background(59, 5), 0);
  EXPECT_EQ(screen.Foreground(53, 5), 0);  // pendingChoice: Selected
  EXPECT_EQ(screen.Background(53, 5), 7);
  EXPECT_EQ(screen.Foreground(56, 5), 15);  // " 10 ": Normal
  EXPECT_EQ(screen.Background(56, 5), 1);
  EXPECT_EQ(screen.Text(2, 5, 19), " Decimal Accuracy: ");
  EXPECT_EQ(screen.Background(2, 5), 7);  // the field under the cursor
  EXPECT_EQ(screen.Text(26, 8, 13), "^^ Invalid ^^");
  EXPECT_EQ(screen.Foreground(26, 8), 14 + 128);  // blinking yellow on the normal blue
  EXPECT_EQ(screen.Background(26, 8), 1);
}
