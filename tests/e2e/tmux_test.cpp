// The built program in a real terminal: tmux runs it, send-keys types, capture-pane reads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace fs = std::filesystem;

using namespace e2e;

TEST(EndToEnd, CalendarMenuOnTheOfferedEventsFileAndBack) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  const std::string events = ReadAll(folder + "/VESPRA.EVT");
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    tmux.Send("C");
    ASSERT_TRUE(tmux.WaitFor("V7-DDFM")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("VESPRA.EVT"), std::string::npos) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("Free  disk space"), std::string::npos) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  EXPECT_EQ(ReadAll(folder + "/VESPRA.EVT"), events);  // nothing changed, nothing written
  fs::remove_all(folder);
}

TEST(EndToEnd, WelcomeMainScreenAndExitInTmux) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(tmux.WaitFor("V7-WELC")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("Version 1.0"), std::string::npos);
    // keys typed before the program waits are dropped, as on the PC: wait for the bottom line
    ASSERT_TRUE(tmux.WaitFor("Press <Enter>")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("HOW TO FIND YOUR WAY")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    const std::string pane = tmux.Pane();
    EXPECT_NE(pane.find("Program = "), std::string::npos) << pane;
    EXPECT_NE(pane.find("Last logon : "), std::string::npos) << pane;
    EXPECT_NE(pane.find("SOUND IS ON"), std::string::npos) << pane;
    EXPECT_NE(pane.find("CGA Snow Checking Not Requested"), std::string::npos) << pane;
    EXPECT_NE(pane.find("Calendar of events"), std::string::npos) << pane;
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  const std::string control = ReadAll(folder + "/CTRL.CAL");
  EXPECT_EQ(control.size(), 258u);
  EXPECT_EQ(control.find("\\O1\\"), std::string::npos) << control;  // the run adopted its folder
  EXPECT_NE(control.find(fs::path(folder).filename().string() + "\\"), std::string::npos) << control;
  fs::remove_all(folder);
}

TEST(EndToEnd, AStopLeavesItsMessageOnTheTerminal) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* message;
    const char* stop;
  };
  const Case cases[] = {
      {"fatal", "CTRL.CAL", " 1994 September\r\n", "   Invalid CTRL file format.",
       "   Ending because of error noted above ..."},
      {"severe", "MACRO.CAL",
       ReadAll(std::string(VESPRA_SOURCE_DIR) + "/tests/fixtures/macro_empty_line.CAL"),
       "   Invalid MACRO record.", "   THIS IS A SEVERE ERROR ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = InstalledFolder();
    std::ofstream(folder + "/" + c.file, std::ios::binary | std::ios::trunc) << c.bytes;
    {
      TmuxSession tmux(folder);
      tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
      ASSERT_TRUE(tmux.WaitFor("PRESS ANY KEY")) << tmux.Pane();
      tmux.Send("Enter");
      ASSERT_TRUE(tmux.WaitForExit()) << tmux.Pane();
      // the restored terminal still says why the program ended, without the spent key prompt
      const std::string pane = tmux.Pane();
      EXPECT_NE(pane.find(c.message), std::string::npos) << pane;
      EXPECT_NE(pane.find(c.stop), std::string::npos) << pane;
      EXPECT_EQ(pane.find("PRESS ANY KEY"), std::string::npos) << pane;
    }
    EXPECT_EQ(ReadAll(folder + "/exit-code"), "1\n");
    fs::remove_all(folder);
  }
}

// A user's first event: added after the shipped model on the events list, found again with
// F4, saved on the way out, and then in the file and in the agenda printed from it.
TEST(EndToEnd, AnEventAddedOnTheListIsSavedAndInTheAgenda) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  const std::string shipped = ReadAll(folder + "/VESPRA.EVT");
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    ASSERT_TRUE(AtTheEventsList(tmux)) << tmux.Pane();
    ASSERT_TRUE(tmux.WaitFor("1 of 56 (max 500)")) << tmux.Pane();
    tmux.Send("F9");  // the one user event is the model
    ASSERT_TRUE(tmux.WaitFor("V7-ADCH")) << tmux.Pane();
    for (int field = 1; field < 9; ++field) tmux.Send("Down");
    ASSERT_TRUE(tmux.WaitFor("Type the description")) << tmux.Pane();
    tmux.Send("F6");  // the model's text goes, from the first column on
    ASSERT_TRUE(tmux.WaitFor("Description                                    ")) << tmux.Pane();
    // A prompt shows with its beep, and the key wait after it empties what came meanwhile.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
    // one key at a time, as a user types: a read empties what was typed ahead of it
    const auto type = [&tmux](const std::string& text, const std::string& before) {
      for (size_t n = 1; n <= text.size(); ++n) {
        tmux.Send("-l '" + text.substr(n - 1, 1) + "'");
        if (!tmux.WaitFor(before + text.substr(0, n))) return false;
      }
      return true;
    };
    ASSERT_TRUE(type("Dentist Ann", "Description     ")) << tmux.Pane();
    tmux.Send("F10");
    ASSERT_TRUE(tmux.WaitFor("No errors found")) << tmux.Pane();
    ASSERT_TRUE(tmux.WaitFor("PRESS ANY KEY")) << tmux.Pane();
    settle();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("2 of 57 (max 500)")) << tmux.Pane();
    tmux.Send("Home");  // away from it, then found again
    ASSERT_TRUE(tmux.WaitFor("1 of 57 (max 500)")) << tmux.Pane();
    tmux.Send("F4");
    ASSERT_TRUE(tmux.WaitFor("Type what to find")) << tmux.Pane();
    ASSERT_TRUE(type("ann+dentist", "[")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("2 of 57 (max 500)")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("HIGHLIGHTED USER EVENT"), std::string::npos) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("LOG OF UPDATES")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("Add     Transactions     :     1"), std::string::npos) << tmux.Pane();
    settle();
    tmux.Send("S");
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  const std::string saved = ReadAll(folder + "/VESPRA.EVT");
  const size_t firstLine = shipped.find("\r\n") + 2;
  const std::string added = saved.substr(firstLine, 77);
  EXPECT_EQ(added.substr(0, 36), shipped.substr(0, 36)) << "the model's dates and times";
  EXPECT_EQ(added.substr(36, 30), "Dentist Ann                   ");
  EXPECT_EQ(added.substr(66), shipped.substr(66, 11)) << "and its frequency and category";
  EXPECT_EQ(saved.substr(0, firstLine) + saved.substr(firstLine + 77), shipped)
      << "every other line as it was";
  const std::string agenda = Shell("'" + std::string(VESPRA_BINARY_DIR) + "/tools/vespra-agenda' '" +
                                   folder + "/VESPRA.EVT' 2026-01");
  EXPECT_NE(agenda.find("Dentist Ann"), std::string::npos) << agenda;
  fs::remove_all(folder);
}
