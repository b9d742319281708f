#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scripts/macro_records.h"

namespace {

using E = MacroLineError;

std::unique_ptr<MacroTables> FreshTables() { return std::make_unique<MacroTables>(); }

TEST(ParseMacroLine, EachKindGivesItsRecord) {
  struct Case {
    const char* line;
    int operation, a, b;
  };
  const Case cases[] = {
      {"cs ", kMacroClearScreen, 0, 0},
      {"cs anything", kMacroClearScreen, 0, 0},
      {"se ", kMacroLowBeep, 0, 0},
      {"sw x", kMacroMiddleBeep, 0, 0},
      {"sb ", kMacroHighBeep, 0, 0},
      {"go  5,10", kMacroGoto, 5, 10},
      {"gs 10 03", kMacroBlankTo, 10, 3},
      {"gc 80:25", kMacroClearLineFrom, 80, 25},
      {"go +1x+1", kMacroGoto, 1, 1},
      {"bo 01 20", kMacroClearFromRow, 1, 20},
      {"gx 01 01", kMacroNothing, 1, 1},  // an unknown "g" kind with a good position
      {"co yel", kMacroColour, 14, 255},
      {"co    -blu", kMacroColour, -1, 1},
      {"co whi lgy", kMacroColour, 15, 7},
      {"cb bla/red", kMacroColourBlink, 0, 4},
      {"cb    ,bro", kMacroColourBlink, -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto tables = FreshTables();
    ASSERT_EQ(ParseMacroLine(c.line, *tables), E::kNone);
    ASSERT_EQ(tables->recordsUsed, 1);
    EXPECT_EQ(tables->records[0].operation, c.operation);
    EXPECT_EQ(tables->records[0].a, c.a);
    EXPECT_EQ(tables->records[0].b, c.b);
  }
}

TEST(ParseMacroLine, MessagesKeepTheirBlanksAndTurnArrowCodesIntoGlyphs) {
  struct Case {
    const char* line;
    int operation;
    std::string text;
  };
  const Case cases[] = {
      {"wl ", kMacroWriteLine, ""},
      {"wr Press <F1>", kMacroWrite, "Press <F1>"},
      {"wc two blanks  \xFE", kMacroWriteClear, "two blanks  "},
      {"wr \xFE\xFE", kMacroWrite, "\xFE"},  // only the last end mark goes
      {"wr keep trailing   ", kMacroWrite, "keep trailing   "},
      {"wr \x9C\x9D\x9E\x9F", kMacroWrite, "\x1B\x1A\x18\x19"},
      {"wrXmarks: \xF0<ESC>", kMacroWrite, "marks: \xF0<ESC>"},  // column 3 is not looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto tables = FreshTables();
    ASSERT_EQ(ParseMacroLine(c.line, *tables), E::kNone);
    EXPECT_EQ(tables->records[0].operation, c.operation);
    EXPECT_EQ(tables->MessageOf(tables->records[0]), c.text);
  }
  auto tables = FreshTables();
  ASSERT_EQ(ParseMacroLine("wr abc", *tables), E::kNone);
  ASSERT_EQ(ParseMacroLine("wl defg", *tables), E::kNone);
  EXPECT_EQ(tables->records[1].a, 4);  // messages follow each other in the pool
  EXPECT_EQ(tables->records[1].b, 4);
  EXPECT_EQ(tables->poolUsed, 7);
}

TEST(ParseMacroLine, MalformedLinesGiveTheirError) {
  struct Case {
    std::string line;
    MacroLineError error;
  };
  const Case cases[] = {
      {"", E::kInvalidRecord},
      {"w", E::kInvalidRecord},
      {"id", E::kInvalidRecord},
      {"**", E::kInvalidRecord},
      {"id 12345678901", E::kIdentTooLong},
      {"wx hello", E::kInvalidMessage},
      {"w  hello", E::kInvalidMessage},
      {"sx ", E::kInvalidSound},
      {"go 5,10", E::kInvalidGoto},    // a one-digit column needs its blank
      {"go  5,10 ", E::kInvalidGoto},  // six characters
      {"go 81,10", E::kInvalidGoto},
      {"go 00,10", E::kInvalidGoto},
      {"go 10,26", E::kInvalidGoto},
      {"go 5 ,10", E::kInvalidGoto},  // no trailing blank in a number
      {"go -1,10", E::kInvalidGoto},
      {"go   ,10", E::kInvalidGoto},
      {"gq 1x,10", E::kInvalidGoto},
      {"bo 99 20", E::kInvalidGoto},  // the column of "bo" is checked too
      {"bo ", E::kInvalidGoto},
      {"co lgy yel", E::kInvalidColour},  // yellow is no background
      {"co YEL", E::kInvalidColour},      // names are lower case
      {"co ye", E::kInvalidColour},
      {"co yel ", E::kInvalidColour},
      {"co yel/blu ", E::kInvalidColour},
      {"co    ", E::kInvalidColour},
      {"co       ", E::kInvalidColour},
      {"cb xyz", E::kInvalidColour},
      {"co ", E::kInvalidColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto tables = FreshTables();
    EXPECT_EQ(ParseMacroLine(c.line, *tables), c.error);
  }
}

TEST(ParseMacroLine, OtherKindsAreComments) {
  for (const char* line : {"** a comment", "   ", "xy anything", "ID btmain", "Wr text", "bx 01 01",
                           "cx yel", "c  "}) {
    SCOPED_TRACE(line);
    auto tables = FreshTables();
    EXPECT_EQ(ParseMacroLine(line, *tables), E::kNone);
    EXPECT_EQ(tables->recordsUsed, 0);
    EXPECT_EQ(tables->identsUsed, 0);
  }
}

TEST(ParseMacroLine, RecordsBelongToTheLatestIdent) {
  auto tables = FreshTables();
  // an ident of exactly ten characters fits, and "id " is an empty ident
  for (const char* line : {"cs ", "id empty", "id 1234567890", "wr a", "se ", "id third", "id ",
                           "sb "})
    ASSERT_EQ(ParseMacroLine(line, *tables), E::kNone) << line;
  ASSERT_EQ(tables->identsUsed, 4);
  struct Expected {
    const char* name;
    int first, last;
  };
  const Expected expected[] = {{"empty", 0, 0}, {"1234567890", 2, 3}, {"third", 0, 0}, {"", 4, 4}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(tables->idents[i].Name(), expected[i].name);
    EXPECT_EQ(tables->idents[i].first, expected[i].first);
    EXPECT_EQ(tables->idents[i].last, expected[i].last);
  }
  EXPECT_EQ(tables->recordsUsed, 4);  // the "cs" before any ident is kept, unowned
}

TEST(ParseMacroLine, TablesStopAtTheirLimits) {
  auto tables = FreshTables();
  for (int i = 0; i < kMaxMacroRecords; ++i) ASSERT_EQ(ParseMacroLine("cs ", *tables), E::kNone);
  EXPECT_EQ(ParseMacroLine("cs ", *tables), E::kTooManyRecords);
  EXPECT_EQ(ParseMacroLine("wr x", *tables), E::kTooManyRecords);
  EXPECT_EQ(ParseMacroLine("go  1,01", *tables), E::kTooManyRecords);
  EXPECT_EQ(ParseMacroLine("go  1,99", *tables), E::kInvalidGoto);  // checked before room

  tables = FreshTables();
  for (int i = 0; i < kMaxMacroIdents; ++i)
    ASSERT_EQ(ParseMacroLine("id i" + std::to_string(i), *tables), E::kNone);
  EXPECT_EQ(ParseMacroLine("id one more", *tables), E::kTooManyIdents);

  tables = FreshTables();
  const std::string longest = "wr " + std::string(252, 'm');
  for (int i = 0; i < 28; ++i) ASSERT_EQ(ParseMacroLine(longest, *tables), E::kNone);
  ASSERT_EQ(ParseMacroLine("wr " + std::string(kMacroPoolSize - 28 * 252, 'e'), *tables),
            E::kNone);
  EXPECT_EQ(tables->poolUsed, kMacroPoolSize);
  EXPECT_EQ(ParseMacroLine("wl ", *tables), E::kNone);  // nothing more is still room
  EXPECT_EQ(ParseMacroLine("wr x", *tables), E::kMessageOverflow);
}

}  // namespace
