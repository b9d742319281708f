#include "names/names_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/last_files.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "names/names_feature.h"
#include "names/names_list_fixture.h"
#include "names/names_print.h"
#include "scripts/help_panel.h"
#include "scripts/find_field.h"
#include "scripts/macro_file.h"
#include "toolkit/input.h"
#include "toolkit/widgets.h"

using namespace harness;

namespace {

const std::vector<std::string> kFixtureOrder = {"Ann Smith", "Bob Jones", "Carol White"};

}  // namespace

TEST(NamesList, ShowsEachEntrysNameAndTelephoneAndTheHighlightedEntry) {
  NamesList list;
  const ScreenView screen = list.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-NMNT") << screen.Dump();
  EXPECT_EQ(screen.Text(15, 1, 34), "NAME/ADDR FILE  C:\\VESPRA\\LIST.NAM");
  EXPECT_EQ(screen.Text(1, 2, 22), "Free on C: = 1,234,567");
  EXPECT_EQ(screen.Text(35, 2, 11), " Find (\x19) [");
  EXPECT_EQ(screen.Text(8, 4, 71),
            "   1  " + PadRight("Ann Smith", 40) + "\xBA " + PadRight("555 0101", 23));
  EXPECT_NE(screen.Background(14, 4), screen.Background(14, 5));  // the current row stands out
  EXPECT_EQ(screen.Text(14, 6, 11), "Carol White");
  EXPECT_EQ(screen.Text(9, 17, 17), "HIGHLIGHTED ENTRY");
  EXPECT_EQ(screen.Text(8, 18, 9), "Ann Smith");
  EXPECT_EQ(screen.Text(8, 20, 14), "12 High Street");  // lines 1 to 5 with height 10
  const std::string counters = MoreIndicatorText(10, 3) + EntryCounterText(1, 3, 50);
  EXPECT_EQ(screen.Text(5, 15, static_cast<int>(counters.size())), counters);
  EXPECT_NE(screen.Row(25).find("<Esc> back"), std::string::npos) << screen.Dump();
  EXPECT_EQ(screen.Row(25).find("Alt+A/Z"), std::string::npos);  // no standard events here
}

TEST(NamesList, ANotesFileShowsEachTitleWholeAndPrintsTheCurrentNoteAlone) {
  NamesList list(" 1 " + std::string(60, 'n') + "tail!\r\n 4 four\r\n 1 Second\r\n", true);
  EXPECT_EQ(list.Screen().Text(15, 1, 11), "NOTES FILE ");
  EXPECT_EQ(list.Screen().Text(14, 4, 65), std::string(60, 'n') + "tail!");
  list.run.Keys({Alt('7'), Enter});
  EXPECT_EQ(list.run.ReadFile("CPNOT.PRT"), NoteBlockText(entryTable.entries[1]) + "\r\n");
  list.run.Keys({AltF(7), Enter});
  const std::string printout = list.run.ReadFile("CPNOT.PRT");
  const std::string rule = PrintRule();
  const size_t first = printout.find(rule);
  ASSERT_NE(first, std::string::npos) << printout;
  EXPECT_EQ(printout.substr(first), rule + NoteBlockText(entryTable.entries[1]) + rule +
                                        NoteBlockText(entryTable.entries[2]) + rule + "\r\n");
}

TEST(NamesList, AHeightOfFiveShowsTenLinesOfTheEntryAndSixteenNone) {
  NamesList list;
  list.run.Keys({'<'});
  EXPECT_EQ(list.Screen().Text(9, 12, 17), "HIGHLIGHTED ENTRY") << list.Screen().Dump();
  EXPECT_EQ(list.Screen().Text(8, 15, 14), "12 High Street");
  list.run.Keys({'>'});
  EXPECT_EQ(list.Shows("HIGHLIGHTED ENTRY"), false);
  list.run.Keys({';'});
  EXPECT_EQ(namesList.height, 10);
}

TEST(NamesList, AltUAndAltDMoveTheEntryAndTheHighlightFollows) {
  struct Case {
    const char* what;
    std::vector<Input> keys;
    std::vector<std::string> order;
    int current, moves;
  };
  const Case cases[] = {
      {"up on the first", {Alt('u')}, kFixtureOrder, 1, 0},
      {"down on the last", {End, Alt('d')}, kFixtureOrder, 3, 0},
      {"down from the first", {Alt('d')}, {"Bob Jones", "Ann Smith", "Carol White"}, 2, 1},
      {"up from the last, twice", {End, Alt('u'), Alt('u')}, {"Carol White", "Ann Smith", "Bob Jones"}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NamesList list;
    list.run.Keys(c.keys);
    EXPECT_EQ(list.Order(), c.order);
    EXPECT_EQ(entryTable.current, c.current);
    EXPECT_EQ(updateLog.moves, c.moves);
    EXPECT_EQ(entryTable.changed, c.moves > 0);
  }
}

TEST(NamesList, DeleteAsksFirstAndGivesTheEntrysSpaceBack) {
  NamesList list;
  list.run.Keys({End, Del});
  EXPECT_TRUE(list.Shows("Carol White")) << list.Screen().Dump();
  EXPECT_TRUE(list.Shows("ARE YOU SURE THAT YOU WANT TO DO THIS ?"));
  list.run.Keys({Enter});  // "No" is preselected
  EXPECT_EQ(list.Order(), kFixtureOrder);
  const int32_t before = entryTable.spaceLeft;
  const int32_t size = EntrySize();
  list.run.Keys({Del, 'Y'});
  EXPECT_EQ(list.Order(), (std::vector<std::string>{"Ann Smith", "Bob Jones"}));
  EXPECT_EQ(entryTable.current, 2);  // the new last entry
  EXPECT_EQ(entryTable.spaceLeft, before + size);
  EXPECT_EQ(updateLog.deletes, 1);
  EXPECT_TRUE(entryTable.changed);
}

TEST(NamesList, DeletingTheLastEntryOnTheWindowsTopRowMovesTheWindowUp) {
  std::string eleven;
  for (int i = 1; i <= 11; ++i) eleven += " 1 Entry " + std::to_string(i) + "\r\n";
  NamesList list(eleven);
  list.run.Keys({PgDn});
  ASSERT_EQ(entryTable.current, 11);
  ASSERT_EQ(entryTable.top, 11);
  list.run.Keys({Del, 'Y'});
  EXPECT_EQ(entryTable.current, 10);
  EXPECT_EQ(entryTable.top, 10);
  EXPECT_EQ(list.Screen().Text(14, 4, 8), "Entry 10") << list.Screen().Dump();
}

TEST(NamesList, WithTheLeftButtonEnterStepsTheWayTheCursorLastWent) {
  NamesList list;
  list.run.Keys({Left, Enter, Enter});
  EXPECT_EQ(entryTable.current, 3);
  list.run.Keys({Up, Enter});
  EXPECT_EQ(entryTable.current, 1);
  list.run.Keys({Right, Enter});  // the right button: Enter opens the menu
  EXPECT_TRUE(list.Shows("NAMES AND NOTES LIST")) << list.Screen().Dump();
  EXPECT_EQ(entryTable.current, 1);
}

TEST(NamesList, DeletingTheOnlyEntryLeavesOneBlankEntry) {
  NamesList list(" 1 Only one\r\n 3 line three\r\n");
  list.run.Keys({Del, 'Y'});
  EXPECT_EQ(entryTable.count, 1);
  EXPECT_TRUE(IsBlankEntry(entryTable.entries[1]));
  EXPECT_TRUE(entryTable.changed);
}

TEST(NamesList, ASearchWithPlusTermsFindsTheEntryHoldingThemAll) {
  NamesList list;
  list.run.Keys({F(4), "ann+neigh", Enter});
  EXPECT_EQ(entryTable.current, 3) << list.Screen().Dump();
  EXPECT_EQ(list.Screen().Text(8, 18, 11), "Carol White");
  list.run.Keys({Home, F(4), F(6), "ann+TEL", Enter});  // "TEL" is not in any entry's lines
  EXPECT_TRUE(list.Shows("Bottom of List")) << list.Screen().Dump();
  list.run.Keys({Enter});
  EXPECT_EQ(entryTable.current, 1);
  list.run.Keys({F(4), F(6), "tea", Enter});  // line 14, below the lines the list shows
  EXPECT_EQ(entryTable.current, 2);
}

// The find field types over the word it remembers; a cursor key first keeps it for editing.
TEST(NamesList, ASecondSearchTypesOverTheRememberedWordUnlessACursorKeyComesFirst) {
  NamesList list;
  const bool insertMode = inputState.insertMode;
  list.run.Keys({F(4), "carol", Enter});
  EXPECT_EQ(entryTable.current, 3);
  list.run.Keys({F(4), "bob", Enter});
  EXPECT_EQ(listSearch.text, PadRight("bob", 30));
  EXPECT_EQ(entryTable.current, 2) << list.Screen().Dump();
  list.run.Keys({F(4), End, "+flat", Enter});  // "Flat 4" is Bob's line 2
  EXPECT_EQ(listSearch.text, PadRight("bob+flat", 30));
  EXPECT_EQ(entryTable.current, 2) << list.Screen().Dump();
  EXPECT_EQ(inputState.insertMode, insertMode);
}

TEST(NamesList, AddAndChangeAreRefusedWhenTheDiskMightNotHoldTheEntry) {
  NamesList list(Fixture("names_list.NAM"), false, 1155);
  EXPECT_EQ(entryTable.spaceLeft, 1155);
  list.run.Keys({F(9)});
  EXPECT_TRUE(list.Shows("PRESS ANY KEY")) << list.Screen().Dump();
  list.run.Keys({Enter});
  EXPECT_EQ(entryTable.count, 3);
  // Ann's entry counts 12 + 17 + 11 = 40 bytes: a change needs 1156 - 40 = 1116
  list.run.Keys({F(2)});
  EXPECT_FALSE(list.Shows("no room")) << list.Screen().Dump();  // the editor is open
  NamesList fuller(Fixture("names_list.NAM"), false, 1115);
  fuller.run.Keys({F(2)});
  EXPECT_TRUE(fuller.Shows("no room")) << fuller.Screen().Dump();
}

// A disk with more room than a 32-bit figure holds: what a delete or a change gives back
// never turns the estimate into a full disk.
TEST(NamesList, ADiskOfMoreThanTwoGibibytesNeverLooksFull) {
  NamesList list(Fixture("names_list.NAM"), false, 5'000'000'000);
  EXPECT_EQ(list.Screen().Text(1, 2, 26), "Free on C: = 5,000,000,000");
  list.run.Keys({Del, 'Y', F(9)});
  EXPECT_TRUE(list.Shows("ADD A NEW ENTRY")) << list.Screen().Dump();
  list.run.Keys({"Dan Brown", F(10), F(2), F(6), "Dan Green", F(10), F(9)});
  EXPECT_TRUE(list.Shows("ADD A NEW ENTRY")) << list.Screen().Dump();
  list.run.Keys({Esc});
  EXPECT_EQ(list.Order(), (std::vector<std::string>{"Bob Jones", "Dan Green", "Carol White"}));
  EXPECT_GT(entryTable.spaceLeft, 2'000'000'000);
}

// The list's double frame, rows 3 to the window's bottom, is drawn in the Title colour.
TEST(NamesList, TheFrameIsInTheTitleColour) {
  NamesList list;
  const ScreenView screen = list.Screen();
  const int cells[][2] = {{1, 3}, {40, 3}, {79, 3}, {1, 8}, {79, 8}, {1, 14}, {40, 14}, {79, 14}};
  for (const auto& [column, row] : cells) {
    SCOPED_TRACE(testing::Message() << column << "," << row);
    EXPECT_EQ(screen.Foreground(column, row), 14) << screen.Dump();  // yellow
    EXPECT_EQ(screen.Background(column, row), 1);                    // on blue
  }
  EXPECT_EQ(screen.Char(1, 3), 0xC9);
  EXPECT_EQ(screen.Char(79, 14), 0xBC);
}

TEST(NamesList, AFullTableRefusesAnAddAndInsertLeavesTheTypingModeAsItWas) {
  std::string fifty;
  for (int i = 1; i <= 50; ++i) fifty += " 1 Entry " + std::to_string(i) + "\r\n";
  NamesList list(fifty);
  const bool insertMode = inputState.insertMode;
  list.run.Keys({Ins});
  EXPECT_TRUE(list.Shows("(or 50 entries)")) << list.Screen().Dump();
  list.run.Keys({Enter});
  EXPECT_EQ(entryTable.count, 50);
  EXPECT_EQ(inputState.insertMode, insertMode);
}

TEST(NamesList, TheWholeBookPrintsAsAListAndTheCurrentEntryAsALabel) {
  NamesList list;
  list.run.Keys({AltF(7)});
  EXPECT_TRUE(list.Shows("Printing to CPNAM.PRT is complete.")) << list.Screen().Dump();
  list.run.Keys({Enter});
  const std::string rule = std::string(55, '-') + "\r\n";
  const std::string ann = rule + "\r\n" + "  " + PadRight("Ann Smith", 65) + "\r\n" + "  " +
                          PadRight("12 High Street", 65) + "\r\n" + "       " +
                          PadRight("555 0101", 65) + "\r\n\r\n";
  const std::string printout = list.run.ReadFile("CPNAM.PRT");
  const std::string opening = "\f    VESPRA\r\n Source file C:\\VESPRA\\LIST.NAM\r\n\r\n";
  EXPECT_EQ(printout.substr(0, opening.size()), opening);
  EXPECT_EQ(printout.substr(opening.size(), ann.size()), ann);
  EXPECT_EQ(printout.find("Likes tea"), std::string::npos);  // line 14 stays out
  EXPECT_EQ(printout.substr(printout.size() - rule.size() - 2), rule + "\r\n");
  list.run.Keys({Alt('7')});
  list.run.Keys({Enter});
  const std::string label = list.run.ReadFile("CPNAM.PRT");
  EXPECT_EQ(label.find('\f'), std::string::npos);  // labels follow one another on a page
  EXPECT_EQ(label.find("Source file"), std::string::npos);
  const std::string border = "  |--------------------|\r\n";  // "12 High Street" and 6
  EXPECT_EQ(label.substr(0, border.size()), border);
  EXPECT_NE(label.find("  |   Ann Smith        |\r\n"), std::string::npos);
}

TEST(NamesList, EscapeSavesThroughTheLogOfUpdates) {
  {
    NamesList unchanged;
    unchanged.run.Keys({Esc});
    EXPECT_FALSE(unchanged.Shows("LOG OF UPDATES"));  // nothing changed: left at once
  }
  NamesList list;
  list.run.Keys({Alt('d'), Esc});
  EXPECT_TRUE(list.Shows("LOG OF UPDATES")) << list.Screen().Dump();
  list.run.Keys({'C'});
  EXPECT_TRUE(list.Shows("NAME/ADDR FILE")) << list.Screen().Dump();  // Cancel stays
  list.run.Keys({Esc, 'S'});
  EXPECT_EQ(list.run.ReadFile("LIST.NAM").substr(0, 27), " 1 Bob Jones\r\n 2 Flat 4\r\n 3");
}

TEST(NamesList, EveryLineOfItsMenuCarriesItsCommand) {
  NamesList list;
  list.run.Keys({F(1), '3', Enter});  // "Del": it asks first
  EXPECT_TRUE(list.Shows("ARE YOU SURE THAT YOU WANT TO DO THIS ?")) << list.Screen().Dump();
  list.run.Keys({Enter});  // "No"
  EXPECT_EQ(list.Order(), kFixtureOrder);
  list.run.ClearTones();
  list.run.Keys({F(1), '5', Enter});  // "F5" with no search text: the line is not available
  EXPECT_FALSE(list.run.Tones().empty());
  EXPECT_TRUE(list.Shows("NAMES AND NOTES LIST")) << "the panel stays open";
  list.run.Keys({Esc, F(1), '7', Enter});  // "Esc": the list is left
  EXPECT_TRUE(list.run.ExitCode().has_value()) << list.Screen().Dump();
}
