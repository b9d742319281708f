#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "scripts/help_entries.h"

namespace {

using E = HelpLineError;

std::unique_ptr<HelpTables> TablesOf(std::initializer_list<std::string> lines) {
  auto tables = std::make_unique<HelpTables>();
  for (const std::string& line : lines) {
    EXPECT_EQ(ParseHelpLine(line, *tables), E::kNone) << line;
  }
  return tables;
}

TEST(ParseHelpLine, ReadsTheFieldsOfAnEntry) {
  struct Case {
    std::string line;
    std::string code;
    int group, mask, actionCode, actionArg;
    std::string text;
  };
  const Case cases[] = {
      {"MAIN   1   0  67   0 Calendar of events", "MAIN", 1, 0, 67, 0, "Calendar of events"},
      {"CFMN 2 128 0 59 F1 help", "CFMN", 2, 128, 0, 59, "F1 help"},
      {"DDFM\t3\t0\t-1\t+5\tTabs count as blanks", "DDFM", 3, 0, -1, 5, "Tabs count as blanks"},
      {"MAIN 1 0 67 0", "MAIN", 1, 0, 67, 0, ""},               // the text may be missing
      {"MAIN 1 0 67 0  two", "MAIN", 1, 0, 67, 0, " two"},      // one separator only
      {"MAIN 1 0 67 0 " + std::string(50, 'x'), "MAIN", 1, 0, 67, 0, std::string(42, 'x')},
      {"MAIN 1 0 67 0 go \x9C\x9D\x9E\x9F", "MAIN", 1, 0, 67, 0, "go \x1B\x1A\x18\x19"},
      {"MAIN255 255 32767 -32768 edge", "MAIN", 255, 255, 32767, -32768, "edge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto tables = TablesOf({c.line});
    ASSERT_EQ(tables->entryCount, 1);
    const HelpEntry& entry = tables->entries[0];
    EXPECT_EQ(entry.screenCode, c.code);
    EXPECT_EQ(entry.group, c.group);
    EXPECT_EQ(entry.mask, c.mask);
    EXPECT_EQ(entry.actionCode, c.actionCode);
    EXPECT_EQ(entry.actionArg, c.actionArg);
    EXPECT_EQ(entry.text, c.text);
    EXPECT_EQ(entry.header, 0);
  }
}

TEST(ParseHelpLine, MalformedNumbersAreAnInvalidFormat) {
  for (const char* line :
       {"", "MA", "MAIN", "MAIN 1 0 67", "MAIN x 0 67 0", "MAIN 1 0 67 0x text",
        "MAIN 256 0 67 0", "MAIN 1 -1 67 0", "MAIN 1 0 32768 0", "MAIN 1 0 67 99999999999999",
        "MAIN 1 0 - 0", "MAIN 1 0 6.7 0", "MAIN 1 0 67 \x1A"}) {
    SCOPED_TRACE(line);
    HelpTables tables;
    EXPECT_EQ(ParseHelpLine(line, tables), E::kInvalidFormat);
    EXPECT_EQ(tables.entryCount, 1);  // the message names the entry being read
  }
}

TEST(ParseHelpLine, HeadersTitleTheEntryThatFollows) {
  auto tables = TablesOf({
      "MAIN 1 0 777 0 MAIN MENU \x9E" + std::string(30, '-'),
      "MAIN 1 0  67 0 Calendar",
      "MAIN 1 0  78 0 Names",
      "CFMN 1 0 777 0 First title",
      "CFMN 1 0 777 0 Second title",
      "CFMN 1 0  77 0 Month view",
  });
  ASSERT_EQ(tables->entryCount, 3);
  ASSERT_EQ(tables->headerCount, 3);
  EXPECT_EQ(tables->headers[0], "MAIN MENU \x18" + std::string(14, '-'));  // 25 characters
  EXPECT_EQ(tables->entries[0].text, "Calendar");
  EXPECT_EQ(tables->entries[0].header, 1);
  EXPECT_EQ(tables->entries[1].header, 0);
  EXPECT_EQ(tables->entries[2].screenCode, "CFMN");
  EXPECT_EQ(tables->entries[2].header, 3);  // the nearer header wins
}

TEST(ParseHelpLine, TablesStopAtTheirLimits) {
  HelpTables tables;
  for (int i = 0; i < kMaxHelpEntries; ++i) ASSERT_EQ(ParseHelpLine("MAIN 1 0 67 0 x", tables), E::kNone);
  EXPECT_EQ(ParseHelpLine("MAIN 1 0 67 0 x", tables), E::kTooManyEntries);
  EXPECT_EQ(ParseHelpLine("MAIN 1 0 777 0 title", tables), E::kTooManyEntries);

  HelpTables headers;
  for (int i = 0; i < kMaxHelpHeaders; ++i)
    ASSERT_EQ(ParseHelpLine("MAIN 1 0 777 0 title", headers), E::kNone);
  EXPECT_EQ(ParseHelpLine("MAIN 1 0 777 0 title", headers), E::kTooManyHeaders);
  EXPECT_EQ(headers.entryCount, 1);
}

TEST(BuildHelpList, PicksTheLinesOfAScreenAndGroup) {
  auto tables = TablesOf({
      "MAIN   1 0  67  0 one",        // 1
      "CFMN   1 0  67  0 other",      // 2
      "MAIN   2 0  68  0 group two",  // 3
      "MAIN   1 0 999  0 text only",  // 4
      "MAIN   1 0 555  3 link",       // 5
      "MAIN   3 0  69  0 linked",     // 6
      "CFMN   3 0  69  0 linked but other screen",  // 7
      "MAIN   1 0 222 60 sub-list",   // 8
      "ADCH  60 0  70  0 shared one", // 9
      "MAIN  60 0  71  0 shared two", // 10
      "MAIN 200 0  72  0 high group", // 11
  });
  struct Case {
    const char* code;
    int group;
    int level;
    std::initializer_list<int> entries;
    int selectable;
  };
  const Case cases[] = {
      {"MAIN", 1, 1, {1, 4, 6, 8}, 3},
      {"MAIN", 2, 1, {3}, 1},
      {"CFMN", 1, 1, {2}, 1},
      {"XXXX", 60, 2, {9, 10}, 2},  // level 2 by group alone
      {"MAIN", 200, 1, {11}, 1},    // 200 is a negative byte: level 1
      {"MAIN", 9, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.group);
    const HelpList list = BuildHelpList(*tables, c.code, static_cast<uint8_t>(c.group));
    EXPECT_EQ(list.level, c.level);
    ASSERT_EQ(list.listed, static_cast<int>(c.entries.size()));
    int k = 0;
    for (int entry : c.entries) EXPECT_EQ(list.entries[k++], entry);
    EXPECT_EQ(list.selectable, c.selectable);
  }
}

TEST(BuildHelpList, HoldsTwentyLines) {
  HelpTables tables;
  for (int i = 0; i < 25; ++i) ASSERT_EQ(ParseHelpLine("MAIN 1 0 67 0 x", tables), E::kNone);
  const HelpList list = BuildHelpList(tables, "MAIN", 1);
  EXPECT_EQ(list.listed, kMaxHelpListed);
  EXPECT_EQ(list.entries[19], 20);
}

}  // namespace
