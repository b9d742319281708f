#include "files/save_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/current_file.h"
#include "files/update_log.h"
#include "harness/headless_run.h"
#include "scripts/macro_file.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

using namespace harness;

TEST(LogLine, MarksEachCounterThatIsNotZero) {
  Headless run;
  updateLog.adds = 1;
  updateLog.activations = 1;  // counts as a change
  GotoXY(1, 3);
  DrawLogLine();
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 3, 41), "   Log: adds(x) chgs(x) dels( ) moves( ) ");
  EXPECT_EQ(screen.Foreground(14, 3), 143);  // the x blinks
  EXPECT_EQ(screen.Foreground(13, 3), 7);
  EXPECT_EQ(screen.Foreground(30, 3), 7);
}

TEST(SaveDialog, ShowsTheCountersAndAnswers) {
  struct Case { const char* extension; UpdateLog log; std::vector<Input> keys; int answer; };
  const Case cases[] = {
      {".NAM", {}, {Esc}, 3},
      {".EVT", {12345, 2, 0, 1, 3, 0}, {'a'}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    Headless run;
    run.Install();
    run.Start([&] {
      LoadMacroFile("MACRO.CAL");
      BuildCurrentFile("C", "\\VESPRA\\", "HOME", c.extension);
      updateLog = c.log;
      SaveDialog();
    });
    const ScreenView screen = run.Screen();
    EXPECT_EQ(screen.Text(22, 5, 18), std::string("C:\\VESPRA\\HOME") + c.extension);
    EXPECT_EQ(screen.Foreground(22, 5), 15);  // on the screen's own blue
    EXPECT_EQ(screen.Background(22, 5), 1);
    EXPECT_EQ(screen.Text(20, 16, 14), "LOG OF UPDATES");
    EXPECT_EQ(screen.Foreground(20, 16), 14);
    const bool events = c.extension == std::string(".EVT");
    EXPECT_EQ(screen.Text(20, 18, 32), events ? "Add     Transactions     : 12345"
                                              : "Add     Transactions     :      ");
    EXPECT_EQ(screen.Text(20, 19, 32), events ? "Change  Transactions     :     2"
                                              : "Change  Transactions     :      ");
    EXPECT_EQ(screen.Text(20, 20, 32), "Delete  Transactions     :      ");
    EXPECT_EQ(screen.Text(20, 21, 34), events ? "Movement of Entries      :     YES"
                                              : "Movement of Entries      :        ");
    EXPECT_EQ(screen.Text(20, 22, 32), events ? "Strd Event Activations   :     3"
                                              : std::string(32, ' '));
    EXPECT_EQ(screen.Text(20, 23, 5), events ? "Strd " : "     ");
    EXPECT_EQ(run.Tones().back(), (platform::RecordedTone{784, 12}));
    run.Keys(c.keys);
    ASSERT_TRUE(run.ExitCode().has_value());
    EXPECT_EQ(messages.choice, c.answer);
  }
}

TEST(SaveDialog, EscapeOnTheRetryScreenEndsAsAFailedSaveDoes) {
  Headless run;
  run.Install();
  const std::string before = run.ReadFile("VESPRA.EVT");
  chmod((run.DataDir() + "/VESPRA.EVT").c_str(), 0444);
  run.Start([] {
    LoadMacroFile("MACRO.CAL");
    BuildCurrentFile("C", "\\VESPRA\\", "VESPRA", ".EVT");
    updateLog.adds = 1;
    SaveDialog();
  });
  run.Keys({Enter});  // Save
  EXPECT_EQ(run.Screen().Text(10, 13, 37), "Unable to update C:\\VESPRA\\VESPRA.EVT");
  run.Keys({'x'});  // any other key tries again
  EXPECT_EQ(run.Screen().Text(10, 13, 37), "Unable to update C:\\VESPRA\\VESPRA.EVT");
  run.Keys({Esc});
  EXPECT_EQ(run.Screen().Text(10, 13, 35), "C:\\VESPRA\\VESPRA.EVT was not saved.");
  EXPECT_EQ(run.Screen().Text(1, 16, 43), "   Ending because of error noted above ... ");
  run.Keys({Enter});
  EXPECT_EQ(run.ExitCode(), 1);
  chmod((run.DataDir() + "/VESPRA.EVT").c_str(), 0644);
  EXPECT_EQ(run.ReadFile("VESPRA.EVT"), before);
}

TEST(SaveDialog, ALongPathOnTheRetryScreenIsCutToItsRow) {
  Headless run;
  run.Install();
  const std::string folder = "\\CALENDARS\\HOUSEHOLD AND GARDEN\\TWENTY TWENTY SIX\\";
  std::filesystem::create_directories(run.DriveC() + "/CALENDARS/HOUSEHOLD AND GARDEN/TWENTY TWENTY SIX");
  const std::string file = run.DriveC() + "/CALENDARS/HOUSEHOLD AND GARDEN/TWENTY TWENTY SIX/VESPRA.EVT";
  std::filesystem::copy_file(run.DataDir() + "/VESPRA.EVT", file);
  chmod(file.c_str(), 0444);
  run.Start([folder] {
    LoadMacroFile("MACRO.CAL");
    BuildCurrentFile("C", folder, "VESPRA", ".EVT");
    updateLog.adds = 1;
    SaveDialog();
  });
  run.Keys({Enter});  // Save
  const std::string shown = "Unable to update C:...\\TWENTY TWENTY SIX\\VESPRA.EVT";
  EXPECT_EQ(run.Screen().Text(10, 13, static_cast<int>(shown.size())), shown);
  EXPECT_EQ(run.Screen().Row(14), std::string(80, ' ')) << run.Screen().Dump();
  run.Keys({Esc});
  const std::string given = "C:...\\HOUSEHOLD AND GARDEN\\TWENTY TWENTY SIX\\VESPRA.EVT was not saved.";
  EXPECT_EQ(run.Screen().Text(10, 13, 71), given + std::string(71 - given.size(), ' '));
  EXPECT_EQ(run.Screen().Row(14), std::string(80, ' ')) << run.Screen().Dump();
  chmod(file.c_str(), 0644);
}
