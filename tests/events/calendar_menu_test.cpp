#include "shell/calendar_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "events/events_file.h"
#include "files/last_files.h"
#include "harness/calendar_run.h"
#include "harness/headless_run.h"
#include "platform/dos_files.h"
#include "scripts/help_panel.h"
#include "scripts/macro_file.h"

using namespace harness;

namespace {

bool Shows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

using Calendar = CalendarRun;

}  // namespace

TEST(CalendarMenu, OpensTheOfferedFileAndShowsItsDiskSpace) {
  Calendar c;
  c.run.Backend().SetDiskSpace(1234567, 9876543);
  c.AtMenu();
  const ScreenView screen = c.run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-CFMN") << screen.Dump();
  EXPECT_EQ(screen.Text(15, 1, 33), "EVENTS FILE  C:\\VESPRA\\VESPRA.EVT");
  EXPECT_EQ(screen.Foreground(15, 1), 14);
  EXPECT_EQ(screen.Text(15, 15, 17), "Space on drive C:");
  EXPECT_EQ(screen.Text(35, 15, 28), "Free  disk space : 1,234,567");
  EXPECT_EQ(screen.Text(35, 16, 28), "Total disk space : 9,876,543");
  EXPECT_EQ(screen.Text(35, 17, 34), "         % Free  : 12.50          ");
  EXPECT_TRUE(Shows(c.run, "CALENDAR OF EVENTS"));  // the menu panel
  c.run.Keys({Esc});
  EXPECT_TRUE(c.Ended()) << "leaving without changes asks nothing";
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
}

TEST(CalendarMenu, LowSpaceIsMarkedBelowFivePercent) {
  struct Case { int64_t freeBytes; const char* shown; bool low; };
  const Case cases[] = {{499, "4.99", true}, {500, "5.00", false}, {0, "0.00", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Calendar calendar;
    calendar.run.Backend().SetDiskSpace(c.freeBytes, 10000);
    calendar.AtMenu();
    const ScreenView screen = calendar.run.Screen();
    EXPECT_EQ(screen.Text(54, 17, 4), c.shown);
    EXPECT_EQ(screen.Text(58, 17, 10), c.low ? " ** LOW **" : "          ");
    if (c.low) {
      EXPECT_EQ(screen.Foreground(61, 17), 142);
    }
  }
}

TEST(CalendarMenu, ItsCommandsComeBackWithTheirLineHighlighted) {
  Calendar c;
  c.AtMenu();
  const int firstLineRow = 6;  // the panel's entries start on row 6
  for (char command : {'L', 'd', 'Y', 'M'}) {
    SCOPED_TRACE(command);
    c.run.Keys({command});
    c.run.Keys({Esc});  // the screen opened, left at once
    const int item = command == 'M' ? 1 : command == 'Y' ? 2 : command == 'L' ? 3 : 4;
    EXPECT_EQ(c.run.Screen().Background(20, firstLineRow + item - 1), 7) << c.run.Screen().Dump();
    EXPECT_FALSE(c.Ended());
  }
}

TEST(CalendarMenu, LeavingWithChangesAsksCancelAbandonOrSave) {
  Calendar c;
  c.AtMenu();
  eventsFile.changed = true;
  c.run.Keys({Esc});
  const ScreenView screen = c.run.Screen();
  EXPECT_EQ(screen.Text(22, 5, 21), "C:\\VESPRA\\VESPRA.EVT ");
  EXPECT_EQ(screen.Text(20, 16, 14), "LOG OF UPDATES");
  EXPECT_EQ(screen.Text(20, 18, 27), "Add     Transactions     : ");
  EXPECT_EQ(screen.Text(20, 23, 34), "Strd Event Deactivations :        ");
  EXPECT_EQ(screen.Text(20, 12, 6), " Save ");
  c.run.Keys({'c'});  // Cancel: the menu again, changes kept
  EXPECT_EQ(c.run.Screen().Text(1, 1, 8), " V7-CFMN");
  EXPECT_TRUE(eventsFile.changed);
  c.run.Keys({Esc, 'A'});  // Abandon: nothing written
  EXPECT_TRUE(c.Ended());
  EXPECT_FALSE(eventsFile.changed);
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
}

TEST(CalendarMenu, SaveRewritesTheFileByteForByte) {
  Calendar c;
  c.AtMenu();
  eventsFile.changed = true;
  c.run.Keys({Esc});
  // what the save writes comes from memory alone (a file that is gone loses nothing by it)
  std::filesystem::remove(c.run.DataDir() + "/VESPRA.EVT");
  c.run.Keys({Enter});                // Save is preselected
  ASSERT_TRUE(c.Ended()) << c.run.Screen().Dump();
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
  EXPECT_FALSE(eventsFile.changed);
}

TEST(CalendarMenu, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
  for (int result : {platform::kDosWriteFault, platform::kDosDiskFull}) {
    for (int64_t budget : {0, 100, 1000}) {
      SCOPED_TRACE(testing::Message() << result << " after " << budget);
      Calendar c;
      c.AtMenu();
      eventsFile.changed = true;
      c.run.Backend().FailWritesAfter(budget, result);
      c.run.Keys({Esc, 's'});
      const ScreenView screen = c.run.Screen();
      EXPECT_EQ(screen.Text(10, 13, 47), "Serious failure writing to C:\\VESPRA\\VESPRA.EVT");
      EXPECT_EQ(screen.Text(10, 15, 48), "Nothing was saved: the file is as it was before.");
      c.run.Keys({Enter});
      EXPECT_EQ(c.run.ExitCode(), 1);
      EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
    }
  }
}

TEST(CalendarMenu, AFileThatCannotBeWrittenIsRetriedAfterAKey) {
  Calendar c;
  c.AtMenu();
  eventsFile.changed = true;
  const std::string file = c.run.DataDir() + "/VESPRA.EVT";
  chmod(file.c_str(), 0444);
  c.run.Keys({Esc, 's'});
  EXPECT_EQ(c.run.Screen().Text(10, 13, 37), "Unable to update C:\\VESPRA\\VESPRA.EVT");
  c.run.Keys({Enter});
  EXPECT_EQ(c.run.Screen().Text(10, 13, 37), "Unable to update C:\\VESPRA\\VESPRA.EVT");
  chmod(file.c_str(), 0644);
  c.run.Keys({Enter});
  EXPECT_TRUE(c.Ended()) << c.run.Screen().Dump();
  EXPECT_EQ(c.run.ReadFile("VESPRA.EVT"), c.shipped);
}

TEST(CalendarMenu, NotEnoughMemoryOrNoFileChosenGoesBack) {
  Calendar low;
  low.run.Backend().SetMemory(17499);
  low.Start();
  EXPECT_EQ(low.run.Screen().Text(10, 10, 51), "Insufficient memory available for this function... ");
  low.run.Keys({Enter});
  EXPECT_TRUE(low.Ended());

  Calendar escaped;
  escaped.Start();
  escaped.run.Keys({Esc});
  EXPECT_TRUE(escaped.Ended());
}
