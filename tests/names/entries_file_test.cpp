#include "names/entries_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/current_file.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "names/entry_table.h"
#include "platform/dos_files.h"
#include "scripts/macro_file.h"
#include "toolkit/messages.h"

using namespace harness;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string Pad(const std::string& text) { return text + std::string(kEntryWidth - text.size(), ' '); }

bool Shows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

// n entries of a line 1 and a line 3 each, as a file.
std::string EntriesFile(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    lines.push_back(" 1 Entry " + std::to_string(i));
    lines.push_back(" 3 Line three of " + std::to_string(i));
  }
  return Joined(lines);
}

// The table loaded from a file of the data folder, with the loader's screen; then, when it
// loaded, the edits and the save dialog of a test.
struct Loaded {
  Headless run;
  bool usable = false;
  std::string before;  // the file as it was

  Loaded(const std::string& name, const std::string& bytes, EntryKind kind = EntryKind::kNames,
         std::function<void()> then = nullptr) {
    run.Install();
    if (!bytes.empty() || !run.FileExists(name)) run.WriteFile(name, bytes);
    before = run.ReadFile(name);
    run.Start([this, name, kind, then] {
      LoadMacroFile("MACRO.CAL");
      if (!ReserveEntryTable(kind)) return;
      const std::string stem = name.substr(0, name.find('.'));
      BuildCurrentFile("C", "\\VESPRA\\", stem, EntryExtension(kind));
      usable = LoadEntries();
      if (usable && then) then();
    });
  }
};

}  // namespace

TEST(EntriesFile, TheShippedBookAndNotesLoadAndWriteBackByteForByte) {
  for (EntryKind kind : {EntryKind::kNames, EntryKind::kNotes}) {
    const std::string name = "VESPRA" + std::string(EntryExtension(kind));
    SCOPED_TRACE(name);
    Loaded loaded(name, "", kind);
    ASSERT_TRUE(loaded.usable) << loaded.run.Screen().Dump();
    EXPECT_GE(entryTable.count, 3);
    const std::string loading = "  Loading " + std::string(EntryKindLabel(kind)) + " file from C:\\VESPRA\\" + name;
    EXPECT_EQ(loaded.run.Screen().Text(1, 7, static_cast<int>(loading.size())), loading);
    EXPECT_EQ(Joined(EntryFileLines()), loaded.run.ReadFile(name));
    for (int entry = 1; entry <= entryTable.count; ++entry) EXPECT_FALSE(IsBlankLine(entryTable.entries[entry][0]));
  }
}

// A damaged file gives its message and the unusable-file notice, and is never written.
TEST(EntriesFile, ADamagedFileIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "   Incompatible file format."},
      {"line number 0", " 1 Ann\r\n 0 zero\r\n", "   Incompatible file format."},
      {"line number 18", " 1 Ann\r\n18 eighteen\r\n", "   Incompatible file format."},
      {"line number 99999", " 1 Ann\r\n99999 x\r\n", "   Incompatible file format."},
      {"a line with no number", " 1 Ann\r\nOrchard Lane\r\n", "   Incompatible file format."},
      {"CR-only line ends", " 1 Ann\r 3 Orchard Lane\r 1 Bob\r", "   Incompatible file format."},
      {"51 entries", EntriesFile(51), "   Too many NAME/ADDR records."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded("BAD.NAM", c.bytes);
    EXPECT_FALSE(loaded.usable);
    EXPECT_TRUE(Shows(loaded.run, c.message)) << loaded.run.Screen().Dump();
    EXPECT_TRUE(Shows(loaded.run, "Unusable file")) << loaded.run.Screen().Dump();
    loaded.run.Keys({Enter});
    EXPECT_TRUE(loaded.run.ExitCode().has_value());
    EXPECT_FALSE(loaded.usable);
    EXPECT_TRUE(entryTable.unusable);
    EXPECT_EQ(loaded.run.ReadFile("BAD.NAM"), c.bytes);
  }
  // the notes file names its own kind
  Loaded notes("BAD.NOT", EntriesFile(51), EntryKind::kNotes);
  EXPECT_TRUE(Shows(notes.run, "   Too many NOTES records.")) << notes.run.Screen().Dump();
}

TEST(EntriesFile, FiftyEntriesAndAnEmptyFileOpen) {
  Loaded fifty("FULL.NAM", EntriesFile(50));
  EXPECT_TRUE(fifty.usable) << fifty.run.Screen().Dump();
  EXPECT_EQ(entryTable.count, 50);

  Loaded empty("EMPTY.NAM", "");
  EXPECT_TRUE(empty.usable);
  EXPECT_EQ(entryTable.count, 1);
  EXPECT_TRUE(IsBlankEntry(entryTable.entries[1]));
  EXPECT_FALSE(entryTable.changed);  // so leaving it asks nothing
}

TEST(EntriesFile, TooLittleMemoryForTheTableOpensNothing) {
  for (int32_t memory : {kEntryTableBytes - 1, kEntryTableBytes}) {
    SCOPED_TRACE(memory);
    Headless run;
    run.Install();
    run.Backend().SetMemory(memory);
    bool reserved = false;
    run.Start([&] { reserved = ReserveEntryTable(EntryKind::kNotes); });
    EXPECT_EQ(reserved, memory == kEntryTableBytes);
    EXPECT_EQ(Shows(run, "Insufficient memory"), !reserved) << run.Screen().Dump();
    EXPECT_EQ(entryTable.entries.empty(), !reserved);
  }
}

// Adds, a change, a delete and a move, saved: the file reads back to the same entries.
TEST(EntriesFile, ASaveAfterAMixOfEditsReadsBackTheSame) {
  EntryTable& t = entryTable;
  std::vector<EntryLines> expected;
  Loaded loaded("VESPRA.NAM", "", EntryKind::kNames, [&] {
    t.current = 1;
    t.editBuffer = BlankEntry();
    t.editBuffer[2] = Pad("  only line three, two blanks before it");
    OpenGapAfterCurrent();
    ++t.current;
    StoreEditBuffer();  // an untitled add after entry 1
    t.current = 3;
    t.editBuffer = t.entries[3];
    t.editBuffer[16] = Pad(std::string(65, 'z'));
    t.editBuffer[1] = Pad("trailing blanks   ");
    StoreEditBuffer();
    t.current = 4;
    RemoveCurrent();
    t.current = 1;
    SwapWithNeighbour(+1);
    t.changed = true;
    expected.assign(t.entries.begin() + 1, t.entries.begin() + 1 + t.count);
    SaveEntries();
  });
  ASSERT_TRUE(loaded.usable);
  EXPECT_TRUE(Shows(loaded.run, "LOG OF UPDATES")) << loaded.run.Screen().Dump();
  loaded.run.Keys({'S'});
  ASSERT_TRUE(loaded.run.ExitCode().has_value()) << loaded.run.Screen().Dump();
  EXPECT_EQ(messages.choice, 1);
  EXPECT_FALSE(t.changed);
  const std::string saved = loaded.run.ReadFile("VESPRA.NAM");
  EXPECT_EQ(saved, Joined(EntryFileLines()));
  EXPECT_NE(saved, loaded.before);

  std::vector<std::string> lines;
  ASSERT_EQ(platform::ReadTextLines("C:\\VESPRA\\VESPRA.NAM", lines), platform::kDosOk);
  ASSERT_EQ(ParseEntryLines(lines).check, EntriesFileCheck::kUsable);
  ASSERT_EQ(static_cast<size_t>(t.count), expected.size());
  for (int entry = 1; entry <= t.count; ++entry) {
    SCOPED_TRACE(entry);
    for (int line = 0; line < kEntryLines; ++line)
      EXPECT_EQ(t.entries[entry][line], expected[entry - 1][line]);
  }
}

TEST(EntriesFile, AbandonClearsTheFlagAndCancelKeepsIt) {
  for (char answer : {'A', 'C'}) {
    SCOPED_TRACE(answer);
    Loaded loaded("VESPRA.NOT", "", EntryKind::kNotes, [] {
      entryTable.changed = true;
      ClearEntry();  // entry `count` blanked, never saved
      SaveEntries();
    });
    loaded.run.Keys({answer});
    ASSERT_TRUE(loaded.run.ExitCode().has_value()) << loaded.run.Screen().Dump();
    EXPECT_EQ(entryTable.changed, answer == 'C');
    EXPECT_EQ(loaded.run.ReadFile("VESPRA.NOT"), loaded.before);
  }
}

TEST(EntriesFile, AFailedSaveLeavesTheOldFileWhole) {
  Loaded loaded("VESPRA.NAM", "", EntryKind::kNames, [] {
    entryTable.current = 1;
    entryTable.editBuffer = entryTable.entries[1];
    entryTable.editBuffer[5] = Pad("a line that never reaches the disk");
    StoreEditBuffer();
    entryTable.changed = true;
    SaveEntries();
  });
  ASSERT_TRUE(loaded.usable);
  loaded.run.Backend().FailWritesAfter(40, platform::kDosDiskFull);
  loaded.run.Keys({'S'});
  EXPECT_TRUE(Shows(loaded.run, "Serious failure writing to")) << loaded.run.Screen().Dump();
  loaded.run.Keys({Enter});
  EXPECT_EQ(loaded.run.ExitCode(), 1);
  loaded.run.Backend().FailWritesAfter(-1, 0);
  EXPECT_EQ(loaded.run.ReadFile("VESPRA.NAM"), loaded.before);
}

// From the main menu: the offered address book is damaged, so after the message the feature
// ends on the main menu, with no list shown and the file as it was.
TEST(EntriesFile, ADamagedBookOpensNothingFromTheMainMenu) {
  Headless run;
  run.Install();
  const std::string damaged = " 1 Ann Smith\r\n 3 14 Orchard Lane\r\n18 a line too far\r\n";
  run.WriteFile("VESPRA.NAM", damaged);
  run.StartProgram();
  run.Keys({Enter, Enter, 'N'});
  ASSERT_EQ(run.Screen().Text(1, 1, 9), " V7-DDFM ") << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_TRUE(Shows(run, "   Incompatible file format.")) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(run.Screen().Text(1, 1, 9), " V7-MAIN ") << run.Screen().Dump();
  EXPECT_EQ(run.ReadFile("VESPRA.NAM"), damaged);
  EXPECT_TRUE(entryTable.entries.empty());  // the block is given back
}

// The file went between the file selection's test and the load: the program ends with the
// system's error number.
TEST(EntriesFile, AFileThatCannotBeReadEndsTheProgramWithItsErrorNumber) {
  Headless run;
  run.Install();
  run.Start([] {
    if (!ReserveEntryTable(EntryKind::kNotes)) return;
    BuildCurrentFile("C", "\\VESPRA\\", "GONE", ".NOT");
    (void)LoadEntries();
  });
  EXPECT_TRUE(Shows(run, "   Error 2 reading C:\\VESPRA\\GONE.NOT")) << run.Screen().Dump();
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), platform::kDosFileNotFound);
  EXPECT_FALSE(run.FileExists("GONE.NOT"));
}
