#include "files/drive_picker.h"

#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "scripts/macro_file.h"

using namespace harness;

namespace {

// Picks a drive over the headless machine's drives C and D, starting from the one given.
std::string Picked(const std::string& start, std::vector<Input> keys) {
  Headless run;
  run.Install();
  std::string drive = start;
  run.Start([&] {
    LoadMacroFile("MACRO.CAL");
    PickDrive(drive);
  });
  run.Keys(keys);
  EXPECT_TRUE(run.ExitCode().has_value()) << run.Screen().Dump();
  return drive;
}

}  // namespace

TEST(DrivePicker, ShowsTheDrivesCentredWithTheStartingOneMarked) {
  Headless run;
  run.Install();
  std::string drive = "D";
  run.Start([&] {
    LoadMacroFile("MACRO.CAL");
    PickDrive(drive);
  });
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 9), " V7-DRIVE");
  EXPECT_EQ(screen.Text(29, 8, 20), "DISK DRIVE SELECTION");
  EXPECT_EQ(screen.Text(37, 11, 6), " C  D ");
  EXPECT_EQ(screen.Background(41, 11), 7);  // D highlighted
  run.Keys({Left});
  EXPECT_EQ(screen.Background(38, 11), 7);
  EXPECT_EQ(screen.Foreground(41, 11), 143);  // the starting drive blinks
}

TEST(DrivePicker, KeysMoveAcceptAndEscapeKeeps) {
  struct Case { const char* what; const char* start; std::vector<Input> keys; const char* drive; };
  const Case cases[] = {
      {"Enter takes the highlighted", "C", {Right, Enter}, "D"},
      {"F10 accepts like Enter", "C", {Right, F(10)}, "D"},
      {"Right on the last stays", "D", {Right, Enter}, "D"},
      {"Left on the first stays", "C", {Left, Enter}, "C"},
      {"space on the last wraps", "D", {' ', Enter}, "C"},
      {"Shift+space on the first wraps", "C", {ShiftBlank(), Enter}, "D"},
      {"Home and End", "C", {End, Enter}, "D"},
      {"Esc keeps the drive passed in", "C", {Right, Esc}, "C"},
      {"a drive not there starts on the first", "Q", {Enter}, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Picked(c.start, c.keys), c.drive);
  }
}
