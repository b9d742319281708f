#include "names/entry_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/update_log.h"
#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "platform/platform.h"
#include "scripts/macro_file.h"
#include "toolkit/input.h"

using namespace harness;

namespace {

constexpr uint8_t kNormalText = 15, kSelectedText = 0;

std::string Pad(const std::string& text) { return text + std::string(kEntryWidth - text.size(), ' '); }

// Two entries; the editor opens on entry 2 (change: a copy of it, add: blank), as the list
// starts it with 10 000 bytes left on the disk.
const std::vector<std::string> kBook = {" 1 Ann Smith", " 3 14 Orchard Lane", "11 555 0142",
                                        " 1 Bob Jones", " 3 2 Mill Road"};

struct Editor {
  Headless run;
  bool stored = false;

  explicit Editor(EntryEditMode mode, EntryKind kind = EntryKind::kNames) {
    run.Install();
    run.Start([this, mode, kind] {
      LoadMacroFile("MACRO.CAL");
      ReserveEntryBlock(kind);
      if (ParseEntryLines(kBook).check != EntriesFileCheck::kUsable) return;
      entryTable.current = 2;
      entryTable.spaceLeft = 10000;
      entryTable.editBuffer = mode == EntryEditMode::kAdd ? BlankEntry() : entryTable.entries[2];
      stored = EditEntry(mode);
    });
  }
  bool Ended() const { return run.ExitCode().has_value(); }
  std::string Text(int column, int row, int length) const { return run.Screen().Text(column, row, length); }
  std::string Label(int editorRow) const { return Text(4, editorRow + 3, 7); }
  uint8_t LabelColour(int editorRow) const { return run.Screen().Foreground(4, editorRow + 3); }
  std::string TextLine(int line) const { return Text(13, line + 3, 65); }
  std::string Status() const { return Text(43, 2, 28); }
  bool Shows(const std::string& text) const { return run.Screen().Dump().find(text) != std::string::npos; }
};

}  // namespace

TEST(EntryEditor, TheLabelsOfEachKindAndTheCursorsRowInSelected) {
  struct Case {
    EntryKind kind;
    std::vector<std::pair<int, const char*>> labels;
  };
  const Case cases[] = {
      {EntryKind::kNames,
       {{0, "Action:"}, {1, " Name: "}, {2, "       "}, {3, " Addr: "}, {6, "       "}, {11, "Tel#1: "},
        {12, "   #2: "}, {13, " Fax : "}, {14, "Notes: "}, {17, "       "}, {18, "Action:"}}},
      {EntryKind::kNotes,
       {{0, "Action:"}, {1, "Title: "}, {3, " Text: "}, {11, "       "}, {14, "       "}, {18, "Action:"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind == EntryKind::kNames ? "names" : "notes");
    Editor editor(EntryEditMode::kChange, c.kind);
    for (const auto& [row, label] : c.labels) EXPECT_EQ(editor.Label(row), label) << row;
    EXPECT_EQ(editor.LabelColour(1), kSelectedText);
    EXPECT_EQ(editor.LabelColour(3), kNormalText);
    editor.run.Keys({Down, Down});
    EXPECT_EQ(editor.LabelColour(1), kNormalText);
    EXPECT_EQ(editor.LabelColour(3), kSelectedText);
    EXPECT_EQ(editor.Status(), " /insert\\    Line  3  Col  1");
    EXPECT_EQ(editor.run.Screen().CursorColumn(), 13);
    EXPECT_EQ(editor.run.Screen().CursorRow(), 6);
  }
}

TEST(EntryEditor, TheScreenShowsTheEntryItsTitleAndTheAcceptLines) {
  Editor editor(EntryEditMode::kChange);
  EXPECT_EQ(editor.Text(3, 1, 24), "CHANGE THE ENTRY NO. 2  ") << editor.run.Screen().Dump();
  EXPECT_EQ(editor.Text(37, 1, 11), " Find (\x19) [");
  EXPECT_EQ(editor.Text(12, 4, 67), "\xDD" + Pad("Bob Jones") + "\xDE");
  EXPECT_EQ(editor.TextLine(3), Pad("2 Mill Road"));
  EXPECT_EQ(editor.Text(13, 3, 25), std::string(25, ' '));
  EXPECT_NE(editor.Text(40, 22, 20), std::string(20, ' '));  // the date and time
  editor.run.Keys({Up});  // the upper "Action:" row
  EXPECT_EQ(editor.Text(13, 3, 25), " <ENTER> = Accept Screen ");
  EXPECT_EQ(editor.run.Screen().Foreground(13, 3), kSelectedText);
  EXPECT_EQ(editor.Status(), std::string(28, ' '));
  EXPECT_TRUE(editor.run.Screen().CursorHidden());
  EXPECT_TRUE(editor.Shows("stores the entry")) << editor.run.Screen().Dump();  // the action rows' legend
  editor.run.Keys({Down});
  EXPECT_TRUE(editor.Shows("insert/typeover")) << editor.run.Screen().Dump();  // the text lines' legend

  Editor add(EntryEditMode::kAdd);
  EXPECT_EQ(add.Text(3, 1, 15), "ADD A NEW ENTRY");
  EXPECT_EQ(add.TextLine(1), std::string(65, ' '));
}

// The labels and the insert indicator are in capitals while typing gives capitals: Shift or
// Caps Lock, not both.
TEST(EntryEditor, CapitalsFollowShiftAndCapsLock) {
  struct Case {
    const char* what;
    uint8_t flags;
    bool capitals;
  };
  const Case cases[] = {
      {"Caps Lock", platform::kCapsLock, true},
      {"Shift", platform::kLeftShift, true},
      {"both", static_cast<uint8_t>(platform::kCapsLock | platform::kLeftShift), false},
      {"neither", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor editor(EntryEditMode::kChange);
    editor.run.Keys({ShiftState(c.flags)});
    EXPECT_EQ(editor.Label(1), c.capitals ? " NAME: " : " Name: ");
    EXPECT_EQ(editor.Label(11), c.capitals ? "TEL#1: " : "Tel#1: ");
    EXPECT_EQ(editor.Label(18), c.capitals ? "ACTION:" : "Action:");
    EXPECT_EQ(editor.Status().substr(0, 10), c.capitals ? " /INSERT\\ " : " /insert\\ ");
  }
}

TEST(EntryEditor, AnAddTypedOnlyOnLineThreeIsStoredUntitledAfterTheCurrentEntry) {
  Editor editor(EntryEditMode::kAdd);
  editor.run.Keys({Down, Down, "Orchard Lane"});
  EXPECT_EQ(editor.TextLine(3), Pad("Orchard Lane"));
  EXPECT_EQ(editor.Status(), " /insert\\    Line  3  Col 13");
  editor.run.Keys({F(10)});
  ASSERT_TRUE(editor.Ended()) << editor.run.Screen().Dump();
  EXPECT_TRUE(editor.stored);
  EXPECT_EQ(entryTable.count, 3);
  EXPECT_EQ(entryTable.current, 3);
  EXPECT_EQ(entryTable.entries[3][0], Pad(" (untitled entry)"));
  EXPECT_EQ(entryTable.entries[3][2], Pad("Orchard Lane"));
  EXPECT_EQ(entryTable.entries[2][0], Pad("Bob Jones"));
  EXPECT_EQ(updateLog.adds, 1);
  EXPECT_TRUE(entryTable.changed);
  EXPECT_EQ(entryTable.spaceLeft, 10000 - 20 - 15);
}

// The list's window of ten rows shows entries 1 to 10; an add after entry 10 becomes entry 11
// and the window moves down by one to show it, an add after entry 9 leaves it.
TEST(EntryEditor, AnAddBelowTheWindowMovesItDownByOne) {
  for (int16_t current : {9, 10}) {
    SCOPED_TRACE(current);
    Headless run;
    run.Install();
    run.Start([current] {
      LoadMacroFile("MACRO.CAL");
      ReserveEntryBlock(EntryKind::kNotes);
      std::vector<std::string> twelve;
      for (int i = 1; i <= 12; ++i) twelve.push_back(" 1 Note " + std::to_string(i));
      if (ParseEntryLines(twelve).check != EntriesFileCheck::kUsable) return;
      entryTable.current = current;
      entryTable.top = 1;
      entryTable.spaceLeft = 10000;
      entryTable.editBuffer = BlankEntry();
      (void)EditEntry(EntryEditMode::kAdd);
    });
    run.Keys({"New note", F(10)});
    ASSERT_TRUE(run.ExitCode().has_value()) << run.Screen().Dump();
    EXPECT_EQ(entryTable.count, 13);
    EXPECT_EQ(entryTable.current, current + 1);
    EXPECT_EQ(entryTable.top, current == 10 ? 2 : 1);
    EXPECT_EQ(entryTable.entries[current + 1][0], Pad("New note"));
    EXPECT_EQ(entryTable.entries[current + 2][0], Pad("Note " + std::to_string(current + 1)));
  }
}

TEST(EntryEditor, NothingTypedAndNothingChangedStoresNothing) {
  struct Case {
    const char* what;
    EntryEditMode mode;
    std::vector<Input> keys;
  };
  const Case cases[] = {
      {"an add of nothing, F10", EntryEditMode::kAdd, {F(10)}},
      {"an add of nothing, Esc asks nothing", EntryEditMode::kAdd, {Esc}},
      {"a change of nothing, Enter on the upper action row", EntryEditMode::kChange, {Up, Enter}},
      {"a change typed and taken back", EntryEditMode::kChange, {"x", Backspace, F(10)}},
      {"a change of nothing, Esc asks nothing", EntryEditMode::kChange, {Esc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor editor(c.mode);
    editor.run.Keys(c.keys);
    ASSERT_TRUE(editor.Ended()) << editor.run.Screen().Dump();
    EXPECT_FALSE(editor.stored);
    EXPECT_EQ(entryTable.count, 2);
    EXPECT_EQ(updateLog.adds, 0);
    EXPECT_EQ(updateLog.changes, 0);
    EXPECT_FALSE(entryTable.changed);
    EXPECT_EQ(entryTable.spaceLeft, 10000);
  }
}

TEST(EntryEditor, AnAcceptedChangeIsStoredWithItsSizeAccountedFor) {
  Editor editor(EntryEditMode::kChange);
  editor.run.Keys({End, " Jr.", F(10)});
  ASSERT_TRUE(editor.Ended()) << editor.run.Screen().Dump();
  EXPECT_TRUE(editor.stored);
  EXPECT_EQ(entryTable.entries[2][0], Pad("Bob Jones Jr."));
  EXPECT_EQ(entryTable.count, 2);
  EXPECT_EQ(updateLog.changes, 1);
  EXPECT_TRUE(entryTable.changed);
  EXPECT_EQ(entryTable.spaceLeft, 10000 + 12 - 16);  // the old size back, the new one off
}

TEST(EntryEditor, EscapeAfterAChangeAsksAndNoGoesOnEditing) {
  Editor editor(EntryEditMode::kChange);
  editor.run.Keys({"Dr. ", Esc});
  EXPECT_TRUE(editor.Shows("The changes you made to this entry are not stored.")) << editor.run.Screen().Dump();
  EXPECT_TRUE(editor.Shows("ARE YOU SURE"));
  editor.run.Keys({'N'});
  EXPECT_FALSE(editor.Ended());
  EXPECT_EQ(editor.TextLine(1), Pad("Dr. Bob Jones")) << editor.run.Screen().Dump();
  EXPECT_EQ(editor.Label(1), " Name: ");  // the labels are drawn again
  editor.run.Keys({Esc, 'Y'});
  ASSERT_TRUE(editor.Ended());
  EXPECT_FALSE(editor.stored);
  EXPECT_EQ(entryTable.entries[2][0], Pad("Bob Jones"));
  EXPECT_EQ(updateLog.changes, 0);

  Editor add(EntryEditMode::kAdd);
  add.run.Keys({"Carol", Esc});
  EXPECT_TRUE(add.Shows("The new entry you typed has not been added yet.")) << add.run.Screen().Dump();
  add.run.Keys({'Y'});
  ASSERT_TRUE(add.Ended());
  EXPECT_EQ(entryTable.count, 2);
}

TEST(EntryEditor, TheLowerActionRowIsReachedWithoutAccepting) {
  struct Case {
    const char* what;
    std::vector<Input> keys;
  };
  const Case cases[] = {
      {"Enter on line 17", {PgDn, Enter}},
      {"Down from line 17", {PgDn, Down}},
      {"Down with a repeat past the end", {PgDn, Down, Down, Down}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor editor(EntryEditMode::kChange);
    editor.run.Keys({"x"});
    editor.run.Keys(c.keys);
    EXPECT_FALSE(editor.Ended());
    EXPECT_EQ(editor.Text(13, 21, 25), " <ENTER> = Accept Screen ") << editor.run.Screen().Dump();
    EXPECT_EQ(editor.LabelColour(18), kSelectedText);
    EXPECT_EQ(entryTable.entries[2][16], std::string(65, ' '));  // Enter opened no line
    editor.run.Keys({Enter});
    ASSERT_TRUE(editor.Ended());
    EXPECT_TRUE(editor.stored);
    EXPECT_EQ(entryTable.entries[2][0], Pad("xBob Jones"));
  }
  Editor editor(EntryEditMode::kChange);
  editor.run.Keys({Down, PgDn});
  EXPECT_EQ(editor.Status(), " /insert\\    Line 17  Col  1");
}

TEST(EntryEditor, TextKeysGoThroughTheTextEditor) {
  Editor editor(EntryEditMode::kChange);
  // Enter in the middle of line 1 splits it; Alt+U moves the new line 2 back up
  editor.run.Keys({Right, Right, Right, Enter});
  EXPECT_EQ(editor.TextLine(1), Pad("Bob"));
  EXPECT_EQ(editor.TextLine(2), Pad(" Jones"));
  EXPECT_EQ(editor.TextLine(4), Pad("2 Mill Road"));  // line 3 moved down to open line 2
  EXPECT_EQ(editor.Status(), " /insert\\    Line  2  Col  2");
  editor.run.Keys({Alt('u')});
  EXPECT_EQ(editor.TextLine(1), Pad(" Jones"));
  EXPECT_EQ(editor.TextLine(2), Pad("Bob"));
  EXPECT_EQ(editor.Status().substr(10), "   Line  1  Col  2");
}

TEST(EntryEditor, AFindInsideTheEntryMarksEveryMatch) {
  Editor editor(EntryEditMode::kChange);
  editor.run.Keys({F(4), "o+mill", Enter});
  EXPECT_FALSE(editor.Ended());
  // every "O" of the entry and the "Mill" blink; the rest stays in its colour
  for (int column : {14, 18}) EXPECT_EQ(editor.run.Screen().Foreground(column, 4), 128) << column;
  EXPECT_EQ(editor.run.Screen().Foreground(13, 4), kNormalText);
  for (int column = 15; column <= 18; ++column) EXPECT_EQ(editor.run.Screen().Foreground(column, 6), 128);
  EXPECT_EQ(editor.run.Screen().Foreground(13, 6), kNormalText);
  EXPECT_EQ(editor.Status(), " /insert\\    Line  1  Col  1");  // the cursor stays where it was
}
