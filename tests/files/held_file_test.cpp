// The loaded events file, held against other programs while the calendar has it, and the
// save that finds it written behind the program's back.

#include "files/loaded_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "events/events_file.h"
#include "files/last_files.h"
#include "harness/calendar_run.h"
#include "harness/headless_run.h"
#include "names/names_list_fixture.h"
#include "platform/file_lock.h"

using namespace harness;

namespace {

const std::string kOtherBytes = "1 2026  7  1 2026  7  1  0  0  0  0 Written by another program   1  1  0\r\n";

// The calendar on the shipped events file, which the file-selection screen offers.
struct Calendar : CalendarRun {
  // Opens the offered file and marks the table changed; the calendar menu is then shown.
  void AtMenuWithChanges() {
    AtMenu();
    eventsFile.changed = true;
  }
  // Another program writes the file: a new file under the name, as a safe save makes it.
  void WrittenBehindItsBack(const std::string& bytes) {
    std::filesystem::remove(Path());
    run.WriteFile("VESPRA.EVT", bytes);
  }
  bool AtTheMenu() const { return run.Screen().Text(1, 1, 8) == " V7-CFMN"; }
};

int TakeFromOutside(const std::string& path) {
  platform::FileLock other;
  return other.Take(path);
}

}  // namespace

TEST(HeldFile, TheLoadedFileIsHeldUntilTheCalendarIsLeft) {
  Calendar c;
  c.run.StartCalendar();
  EXPECT_EQ(TakeFromOutside(c.Path()), platform::kDosOk) << "the selection screen holds nothing yet";
  c.run.Keys({Enter});
  ASSERT_TRUE(c.AtTheMenu());
  EXPECT_EQ(TakeFromOutside(c.Path()), platform::kDosSharingViolation);
  c.run.Keys({Esc});
  ASSERT_TRUE(c.Ended());
  EXPECT_EQ(TakeFromOutside(c.Path()), platform::kDosOk);
}

TEST(HeldFile, AFileAnotherProgramHoldsIsRefusedOnTheSelectionScreen) {
  Calendar c;
  platform::FileLock other;
  ASSERT_EQ(other.Take(c.Path()), platform::kDosOk);
  c.run.StartCalendar();
  c.run.ClearTones();
  c.run.Keys({Enter});
  EXPECT_EQ(c.run.Screen().Text(1, 1, 8), " V7-DDFM");
  EXPECT_EQ(c.run.Screen().Text(26, 17, 30), "ERR: In use by another program");
  ASSERT_FALSE(c.run.Tones().empty());
  EXPECT_EQ(c.run.Tones().back(), (platform::RecordedTone{523, 15}));
  other.Release();
  c.run.Keys({Enter});
  EXPECT_TRUE(c.AtTheMenu()) << c.run.Screen().Dump();
}

TEST(ChangedFile, TheSaveOffersANewNameAndRefusesNamesThatCannotBeTaken) {
  Calendar c;
  c.AtMenuWithChanges();
  c.WrittenBehindItsBack(kOtherBytes);
  c.run.ClearTones();
  c.run.Keys({Esc, 's'});
  const ScreenView screen = c.run.Screen();
  EXPECT_EQ(screen.Text(10, 7, 35), "CHANGED ON DISK SINCE IT WAS LOADED");
  EXPECT_EQ(screen.Foreground(10, 7), 14);
  EXPECT_EQ(screen.Text(10, 9, 21), "C:\\VESPRA\\VESPRA.EVT ");
  EXPECT_EQ(screen.Text(10, 10, 53), "has been written by another program meanwhile: saving");
  EXPECT_EQ(screen.Text(10, 11, 43), "over it would lose what that program wrote.");
  EXPECT_EQ(screen.Text(20, 15, 10), " New name ");
  EXPECT_EQ(screen.Text(35, 15, 8), " Cancel ");
  ASSERT_FALSE(c.run.Tones().empty());
  EXPECT_EQ(c.run.Tones().back(), (platform::RecordedTone{1200, 2}));

  c.run.Keys({'n'});
  EXPECT_EQ(c.run.Screen().Text(10, 19, 35), "Save under the name: \xDD        \xDE.EVT");
  EXPECT_EQ(c.run.Screen().CursorColumn(), 32);
  EXPECT_EQ(c.run.Screen().CursorRow(), 19);
  struct Refusal { const char* typed; const char* message; };
  const Refusal refusals[] = {
      {"vespra", "ERR: File already exists      "},
      {"a*", "ERR: Output name not valid    "},
      {"", "ERR: Output name not valid    "},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.typed);
    c.run.Keys({r.typed, Enter});
    EXPECT_EQ(c.run.Screen().Text(11, 21, 30), r.message);
    for (size_t i = 0; i < std::string(r.typed).size(); ++i) c.run.Keys({Backspace});
  }
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), kOtherBytes);

  c.run.Keys({"home.x", Enter});  // the full stop is refused: the name is HOMEX
  ASSERT_TRUE(c.Ended()) << c.run.Screen().Dump();
  EXPECT_EQ(c.run.ReadFile("HOMEX.EVT"), c.shipped) << "the table, as the program held it";
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), kOtherBytes) << "the other program's file, untouched";
  EXPECT_EQ(lastFiles.groups[kEventsGroup].name, "HOMEX   ") << "the next open offers the saved file";
  EXPECT_FALSE(eventsFile.changed);
  EXPECT_EQ(TakeFromOutside(c.Path("HOMEX.EVT")), platform::kDosOk) << "let go with the calendar";
}

TEST(ChangedFile, CancelOnEitherQuestionKeepsTheChangesAndTheFile) {
  struct Case { const char* what; std::vector<Input> keys; };
  const Case cases[] = {
      {"Cancel", {Esc, 's', 'c'}},
      {"Esc at the name", {Esc, 's', 'n', "home", Esc}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Calendar c;
    c.AtMenuWithChanges();
    c.WrittenBehindItsBack(kOtherBytes);
    c.run.Keys(k.keys);
    EXPECT_TRUE(c.AtTheMenu()) << c.run.Screen().Dump();
    EXPECT_TRUE(eventsFile.changed);
    EXPECT_FALSE(c.run.FileExists("HOME.EVT"));
    c.run.Keys({Esc, 'a'});  // Abandon is still there
    EXPECT_TRUE(c.Ended());
    EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), kOtherBytes);
  }
}

TEST(ChangedFile, TheSameBytesWrittenAgainOrAFileThatIsGoneSaveAsBefore) {
  struct Case { const char* what; bool gone; };
  for (const Case& k : {Case{"the same bytes in a new file", false}, Case{"gone", true}}) {
    SCOPED_TRACE(k.what);
    Calendar c;
    c.AtMenuWithChanges();
    if (k.gone) std::filesystem::remove(c.Path());
    else c.WrittenBehindItsBack(c.shipped);
    c.run.Keys({Esc, 's'});
    ASSERT_TRUE(c.Ended()) << c.run.Screen().Dump();
    EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
    EXPECT_EQ(lastFiles.groups[kEventsGroup].name, "VESPRA  ");
  }
}

TEST(ChangedFile, ANamesFileIsHeldAndSavedUnderANewNameTheSameWay) {
  NamesList list;
  const std::string path = list.run.DataDir() + "/LIST.NAM";
  EXPECT_EQ(TakeFromOutside(path), platform::kDosSharingViolation);
  entryTable.changed = true;
  std::filesystem::remove(path);
  list.run.WriteFile("LIST.NAM", "written by another program\r\n");
  list.run.Keys({Esc, 's'});
  EXPECT_EQ(list.run.Screen().Text(10, 7, 35), "CHANGED ON DISK SINCE IT WAS LOADED");
  list.run.Keys({'n', "book"});
  EXPECT_EQ(list.run.Screen().Text(10, 19, 35), "Save under the name: \xDD" "BOOK    \xDE.NAM");
  list.run.Keys({Enter});
  ASSERT_TRUE(list.run.ExitCode().has_value()) << list.run.Screen().Dump();
  EXPECT_EQ(list.run.ReadFile("BOOK.NAM"), Fixture("names_list.NAM"));
  EXPECT_EQ(list.run.ReadFile("LIST.NAM"), "written by another program\r\n");
  EXPECT_EQ(lastFiles.groups[kNamesGroup].name, "BOOK    ");
  EXPECT_EQ(lastFiles.groups[kEventsGroup].name, "");
  EXPECT_EQ(TakeFromOutside(list.run.DataDir() + "/BOOK.NAM"), platform::kDosOk);
}
