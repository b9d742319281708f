#include <gtest/gtest.h>

#include "harness/headless_run.h"

using namespace harness;

namespace {

bool ScreenShows(const Headless& run, const std::string& text) {
  return run.Screen().Dump().find(text) != std::string::npos;
}

// From the start through both welcome pages to the MAIN screen.
Headless AtMainMenu(std::vector<std::string> arguments = {}) {
  Headless run = StartInstalled(std::move(arguments));
  run.Keys({Enter, Enter});
  return run;
}

}  // namespace

TEST(Welcome, FirstPageShowsTheBannerVersionAndGreeting) {
  Headless run = StartInstalled();
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-WELC");
  EXPECT_EQ(screen.Text(66, 5, 11), "Version 1.0");
  EXPECT_EQ(screen.Text(25, 20, 13), "      ENJOY !");
  EXPECT_EQ(screen.Background(14, 2), 0);  // the banner band: yellow on black
  EXPECT_EQ(screen.Foreground(30, 3), 14);
  EXPECT_EQ(screen.Text(16, 9, 50).substr(0, 2), "--");
  EXPECT_EQ(screen.Char(63, 12), ' ');
  EXPECT_EQ(screen.Background(40, 15), 1);
}

TEST(Welcome, TheFirstRunTypesTheGreetingSlowly) {
  // the shipped control file carries the first-run marker: 250 ms after ",", "." and
  // SpeedFactor x 5 + 30 ms after the other characters
  Headless run = StartInstalled();
  const int64_t firstRun = run.Backend().ElapsedMilliseconds();
  run.Keys({Enter, Enter, Esc, 'Y'});
  ASSERT_EQ(run.ExitCode(), 0);
  Headless second;
  second.Install();
  second.WriteFile("CTRL.CAL", run.ReadFile("CTRL.CAL"));
  second.StartProgram();
  EXPECT_EQ(firstRun - second.Backend().ElapsedMilliseconds(), 13 * (50 - 5));
}

TEST(Welcome, EscapeThenNoGoesOnAndEscapeThenYesEndsWithoutTheMenu) {
  Headless run = StartInstalled();
  run.Keys({Esc});
  EXPECT_EQ(run.Screen().Text(24, 7, 34), "YOU ARE ABOUT TO EXIT THE PROGRAM ");
  EXPECT_EQ(run.Screen().Text(20, 10, 39), "ARE YOU SURE THAT YOU WANT TO DO THIS ?");
  run.Keys({'n'});
  EXPECT_FALSE(ScreenShows(run, "ENJOY"));  // the second page
  EXPECT_TRUE(ScreenShows(run, "HOW TO FIND YOUR WAY AROUND VESPRA"));
  run.Keys({Esc, 'y'});
  EXPECT_EQ(run.ExitCode(), 0);
  // the control file is still written with this run's start
  EXPECT_EQ(run.ReadFile("CTRL.CAL").substr(0, 20), " 2026 12 22  9 15 Y ");
}

TEST(MainScreen, ShowsProgramLastLogonSoundAndSnowLines) {
  Headless run = AtMainMenu();
  const ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 8), " V7-MAIN");
  EXPECT_EQ(screen.Text(18, 1, 26), "Program = C:\\VESPRA\\VESPRA");
  EXPECT_EQ(screen.Foreground(18, 1), 14);
  // a fresh installation has no last logon to show yet
  EXPECT_EQ(screen.Text(2, 17, 25), "Last logon : not recorded");
  EXPECT_EQ(screen.Text(19, 18, 3), "   ");
  EXPECT_EQ(screen.Text(45, 17, 20), "   \x0E  SOUND IS ON  \x0E");
  EXPECT_EQ(screen.Foreground(45, 17), 15);
  EXPECT_EQ(screen.Background(45, 17), 4);
  EXPECT_EQ(screen.Background(80, 17), 4);  // the rest of the line is cleared in red
  EXPECT_EQ(screen.Text(45, 18, 34), "   CGA Snow Checking Not Requested");
  // leaving a file asks first (save, abandon or cancel): the hint must not promise a save
  EXPECT_EQ(screen.Text(4, 24, 74),
            "Sound: <+> on  <-> off        Leaving a file asks whether to save changes.");
}

TEST(MainScreen, TheSoundAndSnowLinesStayReadableInMonochrome) {
  Headless run;
  run.Install();
  run.Backend().SetVideoMode(7);
  run.StartProgram();
  run.Keys({Enter, Enter});
  const ScreenView screen = run.Screen();
  ASSERT_EQ(screen.Text(45, 17, 20), "   \x0E  SOUND IS ON  \x0E");
  for (int row : {17, 18}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.Foreground(48, row), 15);  // white on black, as red maps to dark
    EXPECT_EQ(screen.Background(48, row), 0);
  }
}

TEST(MainScreen, SnowCheckingFollowsTheFirstParameter) {
  struct Case { std::vector<std::string> arguments; const char* shown; };
  const Case cases[] = {
      {{}, "Not Requested"}, {{"x"}, "Not Requested"}, {{"snow"}, "WAS Requested"},
      {{"S"}, "WAS Requested"}, {{"", "s"}, "Not Requested"},
  };
  for (const Case& c : cases) {
    Headless run = AtMainMenu(c.arguments);
    EXPECT_EQ(run.Screen().Text(66, 18, 13), c.shown);
  }
}

TEST(MainMenu, PlusAndMinusSwitchTheSound) {
  Headless run = AtMainMenu();
  run.ClearTones();
  run.Keys({'-'});
  EXPECT_EQ(run.Screen().Text(45, 17, 20), "    ( Sound is Off )");
  EXPECT_TRUE(run.Tones().empty());  // "-" does not beep
  run.Keys({'+'});
  EXPECT_EQ(run.Screen().Text(45, 17, 20), "   \x0E  SOUND IS ON  \x0E");
  const std::vector<platform::RecordedTone> click = {{1200, 2}};
  EXPECT_EQ(run.Tones(), click);
  run.Keys({'-', Esc, 'Y'});
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(run.ReadFile("CTRL.CAL").substr(18, 1), "N");
}

// Each of "+" and "-" comes back to its own line of the menu.
TEST(MainMenu, PlusAndMinusEachHighlightTheirOwnLine) {
  Headless run = AtMainMenu();
  auto highlighted = [&run](const std::string& line) {
    for (int row = 1; row <= 25; ++row) {
      const size_t column = run.Screen().Row(row).find(line);
      if (column != std::string::npos) return run.Screen().Background(static_cast<int>(column) + 1, row) == 7;
    }
    ADD_FAILURE() << "no line " << line << "\n" << run.Screen().Dump();
    return false;
  };
  run.Keys({'-'});
  EXPECT_TRUE(highlighted("Sound off")) << run.Screen().Dump();
  EXPECT_FALSE(highlighted("Sound on"));
  run.Keys({'+'});
  EXPECT_TRUE(highlighted("Sound on")) << run.Screen().Dump();
  EXPECT_FALSE(highlighted("Sound off"));
}

TEST(MainMenu, EscapeAsksAndNoRedrawsTheMenu) {
  Headless run = AtMainMenu();
  run.Keys({Esc});
  EXPECT_EQ(run.Screen().Text(24, 7, 34), "YOU ARE ABOUT TO EXIT THE PROGRAM ");
  run.Keys({'N'});
  EXPECT_EQ(run.Screen().Text(1, 1, 8), " V7-MAIN");
  EXPECT_FALSE(run.ExitCode().has_value());
  run.Keys({Esc, Enter});  // Yes is highlighted first
  EXPECT_EQ(run.ExitCode(), 0);
}

TEST(MainMenu, TwoRunsInARowShowTheFirstRunsLogon) {
  Headless first = AtMainMenu();
  first.Keys({Esc, 'Y'});
  ASSERT_EQ(first.ExitCode(), 0);
  const std::string control = first.ReadFile("CTRL.CAL");
  EXPECT_EQ(control.size(), 258u);
  EXPECT_EQ(control.substr(control.size() - 2), "\r\n");
  EXPECT_EQ(control.find("\\O1\\"), std::string::npos);  // the first-run marker is gone

  Headless second;
  second.Install();
  second.WriteFile("CTRL.CAL", control);
  second.Backend().SetStartTime(platform::LocalTime{2027, 1, 3, 18, 40, 0, 0});
  second.StartProgram();
  second.Keys({Enter, Enter});
  EXPECT_EQ(second.Screen().Text(2, 17, 30), "Last logon : Tue. Dec 22, 2026");
  EXPECT_EQ(second.Screen().Text(19, 18, 13), "at  9:15 am  ");
  second.Keys({Esc, 'Y'});
  EXPECT_EQ(second.ReadFile("CTRL.CAL").substr(0, 18), " 2027  1  3 18 40 ");
}
