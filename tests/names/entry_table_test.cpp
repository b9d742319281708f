#include "names/entry_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/program_state.h"

namespace {

using Lines = std::vector<std::string>;

std::string Pad(const std::string& text) { return text + std::string(kEntryWidth - text.size(), ' '); }

// n entries, each its number as line 1 and one line 3.
Lines Entries(int n) {
  Lines lines;
  for (int i = 1; i <= n; ++i) {
    lines.push_back(" 1 Entry " + std::to_string(i));
    lines.push_back(" 3 Line three of " + std::to_string(i));
  }
  return lines;
}

class EntryTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ReserveEntryBlock(EntryKind::kNames);
  }
  void Load(const Lines& lines) { ASSERT_EQ(ParseEntryLines(lines).check, EntriesFileCheck::kUsable); }
  std::string Line(int entry, int line) const { return entryTable.entries[entry][line - 1]; }
};

}  // namespace

// What a file reads as, and what the table writes back for it.
TEST_F(EntryTableTest, ReadingRulesAndWhatIsWrittenBack) {
  const std::string eighty(80, 'x');
  struct Case {
    const char* what;
    Lines in;
    int count;
    Lines out;
  };
  const Case cases[] = {
      {"a blank entry is the single record of line 1", {" 1"}, 1, {" 1 "}},
      {"the same with its blank kept", {" 1 "}, 1, {" 1 "}},
      {"an empty file is one blank entry", {}, 1, {" 1 "}},
      {"trailing blanks off, leading ones kept", {" 1 Ann Smith   ", " 3    Orchard Lane  "}, 1,
       {" 1 Ann Smith", " 3    Orchard Lane"}},
      {"lines 1, 5, 3 are written 1, 3, 5", {" 1 One", " 5 Five", " 3 Three"}, 1,
       {" 1 One", " 3 Three", " 5 Five"}},
      {"a repeated number overwrites", {" 1 One", " 2 first", " 2 second"}, 1, {" 1 One", " 2 second"}},
      {"an 80-character text keeps 65", {" 1 " + eighty}, 1, {" 1 " + std::string(65, 'x')}},
      {"a blank line 2 to 17 is not written", {" 1 One", " 2     ", "17 Last"}, 1, {" 1 One", "17 Last"}},
      {"two-digit numbers, and one without its leading blank", {" 1 A", "10 Ten", "4 Four"}, 1,
       {" 1 A", " 4 Four", "10 Ten"}},
      {"a tab after the number is its separator", {" 1\tTabbed"}, 1, {" 1 Tabbed"}},
      {"each 1 begins an entry, blank line 1 included", {" 1 A", " 1", " 2 B"}, 2, {" 1 A", " 1 ", " 2 B"}},
      {"empty lines between records are passed over", {" 1 A", "", "   ", " 1 B"}, 2, {" 1 A", " 1 B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.in);
    EXPECT_EQ(entryTable.count, c.count);
    EXPECT_EQ(EntryFileLines(), c.out);
    for (int entry = 1; entry <= entryTable.count; ++entry)
      for (const std::string& line : entryTable.entries[entry]) EXPECT_EQ(line.size(), 65u);
  }
}

TEST_F(EntryTableTest, LinesOneFiveThreeFillOnlyThoseLines) {
  Load({" 1 One", " 5 Five", " 3 Three"});
  for (int line = 1; line <= kEntryLines; ++line) {
    SCOPED_TRACE(line);
    const std::string expected = line == 1 ? "One" : line == 3 ? "Three" : line == 5 ? "Five" : "";
    EXPECT_EQ(Line(1, line), Pad(expected));
  }
}

TEST_F(EntryTableTest, RefusalsAndTheLineThatCausedThem) {
  Lines tooMany = Entries(51);
  struct Case {
    const char* what;
    Lines in;
    EntriesFileCheck check;
    int line;
  };
  const Case cases[] = {
      {"line number 0", {" 1 A", " 0 zero"}, EntriesFileCheck::kIncompatibleFormat, 2},
      {"line number 18", {" 1 A", "18 eighteen"}, EntriesFileCheck::kIncompatibleFormat, 2},
      {"line number 99999", {" 1 A", "99999 x"}, EntriesFileCheck::kIncompatibleFormat, 2},
      {"a negative number", {"-1 A"}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"a line with no number", {" 1 A", "Orchard Lane"}, EntriesFileCheck::kIncompatibleFormat, 2},
      {"a number run into its text", {" 1Ann"}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"a line before any entry began", {" 3 Lane", " 1 A"}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"line ends of CR alone", {" 1 Ann\r 3 Lane\r 1 Bob"}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"binary bytes", {"\x89PNG", std::string("\0\x01\xff", 3)}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"a NUL in a text", {std::string(" 1 A\0B", 6)}, EntriesFileCheck::kIncompatibleFormat, 1},
      {"51 entries", tooMany, EntriesFileCheck::kTooManyEntries, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EntriesParseResult result = ParseEntryLines(c.in);
    EXPECT_EQ(result.check, c.check);
    EXPECT_EQ(result.line, c.line);
    EXPECT_TRUE(entryTable.unusable);
    EXPECT_LE(entryTable.count, kMaxEntries);
  }
}

TEST_F(EntryTableTest, FiftyEntriesLoadAndWriteBackAsTheyCame) {
  const Lines fifty = Entries(50);
  Load(fifty);
  EXPECT_EQ(entryTable.count, 50);
  EXPECT_FALSE(entryTable.unusable);
  EXPECT_FALSE(entryTable.changed);
  EXPECT_EQ(EntryFileLines(), fifty);
}

TEST_F(EntryTableTest, SizesAndTheUntitledRule) {
  struct Case {
    const char* what;
    Lines in;
    int32_t size;
  };
  const Case cases[] = {
      {"a blank entry", {" 1"}, 0},
      {"one letter", {" 1 A"}, 4},
      {"trailing blanks do not count, leading ones do", {" 1   A   ", " 2 BC"}, 6 + 5},
      {"a full line", {" 1 " + std::string(65, 'w')}, 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.in);
    EXPECT_EQ(EntrySize(), c.size);
  }
  EntryLines full;
  full.fill(std::string(65, 'w'));
  EXPECT_EQ(EntrySizeOf(full), kLargestEntrySize);

  // storing an entry with a blank line 1: " (untitled entry)", counted 17 + 3
  Load({" 1 First"});
  entryTable.spaceLeft = 1000;
  entryTable.editBuffer = BlankEntry();
  entryTable.editBuffer[2] = Pad("abc");
  StoreEditBuffer();
  EXPECT_EQ(Line(1, 1), Pad(" (untitled entry)"));
  EXPECT_EQ(Line(1, 3), Pad("abc"));
  EXPECT_EQ(entryTable.spaceLeft, 1000 - 20 - 6);
  EXPECT_EQ(EntryFileLines(), (Lines{" 1  (untitled entry)", " 3 abc"}));
  // a line 1 of its own is kept as it is
  entryTable.editBuffer[0] = Pad("  Named");
  StoreEditBuffer();
  EXPECT_EQ(Line(1, 1), Pad("  Named"));
}

TEST_F(EntryTableTest, GapRemoveAndSwapMoveWholeEntriesAndTheCursor) {
  Load({" 1 A", " 1 B", " 2 b", " 1 C"});
  entryTable.current = 1;
  OpenGapAfterCurrent();
  EXPECT_EQ(entryTable.count, 4);
  EXPECT_EQ(Line(2, 1), BlankEntryLine());
  EXPECT_EQ(Line(3, 1), Pad("B"));
  EXPECT_EQ(Line(3, 2), Pad("b"));
  EXPECT_EQ(Line(4, 1), Pad("C"));

  entryTable.current = 3;
  SwapWithNeighbour(+1);
  EXPECT_EQ(Line(3, 1), Pad("C"));
  EXPECT_EQ(Line(4, 2), Pad("b"));
  SwapWithNeighbour(-1);
  EXPECT_EQ(Line(2, 1), Pad("C"));
  EXPECT_EQ(Line(3, 1), BlankEntryLine());

  // removing the last entry makes the one before it current; on the window's top row the
  // window moves up with it
  entryTable.current = 4;
  entryTable.top = 4;
  RemoveCurrent();
  EXPECT_EQ(entryTable.count, 3);
  EXPECT_EQ(entryTable.current, 3);
  EXPECT_EQ(entryTable.top, 3);
  entryTable.current = 1;
  entryTable.top = 1;
  RemoveCurrent();
  EXPECT_EQ(entryTable.count, 2);
  EXPECT_EQ(entryTable.current, 1);
  EXPECT_EQ(Line(1, 1), Pad("C"));
  EXPECT_EQ(EntryFileLines(), (Lines{" 1 C", " 1 "}));
}

// Whatever mix of adds, changes, deletes and moves the screens make, with any text the editor
// can type (characters 32 to 255, blanks before and after), the file written reads back as
// the same table.
TEST_F(EntryTableTest, AnyMixOfEditsWritesAFileThatReadsBackTheSame) {
  std::mt19937 random(14);
  auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto text = [&] {
    std::string line(static_cast<size_t>(number(0, 65)), ' ');
    for (char& c : line) c = static_cast<char>(number(0, 3) == 0 ? ' ' : number(32, 255));
    return Pad(line);
  };
  Load({" 1 Start"});
  for (int step = 0; step < 2000; ++step) {
    EntryTable& t = entryTable;
    t.current = static_cast<int16_t>(number(1, t.count));
    switch (number(0, 3)) {
      case 0:  // an add after the current entry
        if (t.count == kMaxEntries) break;
        t.editBuffer = BlankEntry();
        for (int k = number(1, 4); k > 0; --k) t.editBuffer[number(0, kEntryLines - 1)] = text();
        OpenGapAfterCurrent();
        ++t.current;
        StoreEditBuffer();
        break;
      case 1:  // a change
        t.editBuffer = t.entries[t.current];
        t.editBuffer[number(0, kEntryLines - 1)] = number(0, 4) == 0 ? BlankEntryLine() : text();
        StoreEditBuffer();
        break;
      case 2:  // a delete
        if (t.count == 1) ClearEntry();
        else RemoveCurrent();
        break;
      case 3:  // a move
        if (t.current < t.count) SwapWithNeighbour(+1);
        break;
    }
    if (step % 100 != 99) continue;
    SCOPED_TRACE(step);
    const std::vector<EntryLines> before(t.entries.begin() + 1, t.entries.begin() + 1 + t.count);
    Load(EntryFileLines());
    ASSERT_EQ(static_cast<size_t>(t.count), before.size());
    for (int entry = 1; entry <= t.count; ++entry) ASSERT_EQ(t.entries[entry], before[entry - 1]) << entry;
  }
}

// The estimate starts from the disk's free bytes, and on a disk larger than 32 bits hold
// from a figure that a whole table of the largest entries, deleted one by one, can only
// bring up to the 32-bit top, 2,147,483,647, and never past it.
TEST_F(EntryTableTest, TheSpaceLeftNeverOverflowsWhateverTheDiskHolds) {
  EXPECT_EQ(SpaceLeftFor(0), 0);
  EXPECT_EQ(SpaceLeftFor(1'234'567), 1'234'567);
  EXPECT_EQ(SpaceLeftFor(2'147'425'847), 2'147'425'847);
  EXPECT_EQ(SpaceLeftFor(5'000'000'000), 2'147'425'847);
  Lines full;
  for (int entry = 1; entry <= kMaxEntries; ++entry)
    for (int line = 1; line <= kEntryLines; ++line)
      full.push_back((line < 10 ? " " : "") + std::to_string(line) + " " + std::string(kEntryWidth, 'x'));
  Load(full);
  entryTable.spaceLeft = SpaceLeftFor(5'000'000'000);
  while (entryTable.count > 1) {
    entryTable.spaceLeft += EntrySize();
    RemoveCurrent();
  }
  entryTable.spaceLeft += EntrySize();
  ClearEntry();
  EXPECT_EQ(entryTable.spaceLeft, 2'147'483'647);
}
