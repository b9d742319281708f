// The overlap check of the built program in tmux: from the events list, Shift+F8 on an event,
// the from-to screen proceeded with Enter, and the report as the user reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tmux_session.h"

using namespace e2e;

TEST(EndToEnd, TheOverlapReportListsTheMeetingsAtTheSameHours) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  std::ofstream(folder + "/VESPRA.EVT", std::ios::binary)
      << "1 1994  9  1 1994 10 31  7  0  8  0 Morning run                     2  5  0\r\n"
         "1 1994  9  6 1994  9  6  9  0  9 30 Dentist                         1  5  0\r\n"
         "1 1994  9  6 1994 12 31  7 30  8 30 Team meeting                    3  5  0\r\n"
         "3 1800  1  1 2099 12 31  7  0  8  0 Inactive breakfast              2  8  0\r\n";
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    ASSERT_TRUE(AtTheEventsList(tmux)) << tmux.Pane();
    tmux.Send("S-F8");  // the morning run, highlighted first
    ASSERT_TRUE(tmux.WaitFor("<ENTER>: Proceed")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("The from-to span is now set to the date range of the event"), std::string::npos)
        << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("Overlap checking is complete.")) << tmux.Pane();
    const std::string pane = tmux.Pane();
    EXPECT_NE(pane.find("EVENT DATE & TIME OVERLAP"), std::string::npos) << pane;
    EXPECT_NE(pane.find("Event:  Morning run"), std::string::npos) << pane;
    for (const char* line : {"   1 Team meeting                    Tue. Sep  6, 1994   7:30 am   -  8:30 am",
                             "   8 Team meeting                    Tue. Oct 25, 1994   7:30 am   -  8:30 am"})
      EXPECT_NE(pane.find(line), std::string::npos) << line << "\n" << pane;
    EXPECT_EQ(pane.find("Dentist"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("Inactive breakfast"), std::string::npos) << pane;
    // the key prompt beeps, and its read empties what was typed meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-UPDT")) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
    tmux.Send("Escape");  // nothing changed: nothing to save
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  std::filesystem::remove_all(folder);
}
