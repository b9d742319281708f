// The calendar views of the built program in tmux: what they print is compared with the
// stored printouts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tmux_session.h"

using namespace e2e;

namespace {

std::string StoredPrintout(const std::string& name) {
  return ReadAll(std::string(VESPRA_SOURCE_DIR) + "/tests/fixtures/" + name);
}

// A printout's completion notice: its prompt beeps, and its read empties what was typed
// meanwhile, so the key goes once the prompt waits.
void TakeTheNotice(TmuxSession& tmux) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  tmux.Send("Enter");
}

// From a view that changed no event, back through the menus and out of the program.
bool LeaveTheViewAndTheProgram(TmuxSession& tmux) {
  tmux.Send("Escape");
  if (!tmux.WaitFor("V7-CFMN")) return false;
  tmux.Send("Escape");  // nothing to save
  return tmux.WaitFor("V7-MAIN") && OutOfTheProgram(tmux);
}

// The source line names the installation's folder, which is another one every run.
std::string WithoutSourcePath(std::string printout) {
  const std::string source = " Source file ";
  const size_t at = printout.find(source);
  if (at != std::string::npos) printout.erase(at + source.size(), printout.find("\r\n", at) - at - source.size());
  return printout;
}

}  // namespace

// The year view on the calendar menu's "Y": 1900 reached with the jump keys, printed from
// each layout to CPYEAR.PRT over a longer file left there before.
TEST(EndToEnd, TheYearViewPrintsTheYearToItsPrintFile) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  std::ofstream(folder + "/CPYEAR.PRT", std::ios::binary) << std::string(9000, 'x');
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    ASSERT_TRUE(AtTheCalendarMenu(tmux)) << tmux.Pane();
    tmux.Send("Y");
    ASSERT_TRUE(tmux.WaitFor(" S M T W T F S")) << tmux.Pane();
    tmux.Send("C-Home");  // 1 January 1800
    ASSERT_TRUE(tmux.WaitFor(" 1800")) << tmux.Pane();
    tmux.Send("M-9");  // the same year in the 1900s
    ASSERT_TRUE(tmux.WaitFor(" 1900")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("25262728      "), std::string::npos) << "February 1900 has 28 days";
    for (bool sixMonths : {false, true}) {
      SCOPED_TRACE(sixMonths ? "six months" : "twelve months");
      if (sixMonths) {
        tmux.Send("Tab");
        ASSERT_TRUE(tmux.WaitFor(" S  M  T  W  T  F  S")) << tmux.Pane();
      }
      tmux.Send("M-F7");
      ASSERT_TRUE(tmux.WaitFor("Printing to CPYEAR.PRT is complete.")) << tmux.Pane();
      EXPECT_EQ(ReadAll(folder + "/CPYEAR.PRT"), StoredPrintout("CPYEAR1900.PRT"));
      TakeTheNotice(tmux);
      ASSERT_TRUE(tmux.WaitFor(" 1900")) << tmux.Pane();
    }
    ASSERT_TRUE(LeaveTheViewAndTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  std::filesystem::remove_all(folder);
}

// The month view on the calendar menu's "M": Easter Sunday 2000 reached with the jump keys
// and the month letter, its day printed with Alt+7 and the whole month with Alt+F7, each
// into CPMONTH.PRT, compared with the stored printouts.
TEST(EndToEnd, TheMonthViewPrintsTheDayAndTheMonthToItsPrintFile) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    ASSERT_TRUE(AtTheCalendarMenu(tmux)) << tmux.Pane();
    tmux.Send("M");
    ASSERT_TRUE(tmux.WaitFor("V7-VM")) << tmux.Pane();
    tmux.Send("C-Home");  // 1 January 1800
    ASSERT_TRUE(tmux.WaitFor("January  1800")) << tmux.Pane();
    tmux.Send("M-0");  // the same year in the 2000s
    ASSERT_TRUE(tmux.WaitFor("January  2000")) << tmux.Pane();
    tmux.Send("a");  // April
    ASSERT_TRUE(tmux.WaitFor("------- Sat. Apr  1, 2000 -------")) << tmux.Pane();
    for (const char* day : {"Apr  8", "Apr 15", "Apr 22"}) {  // each read empties the type-ahead
      tmux.Send("Down");
      ASSERT_TRUE(tmux.WaitFor(std::string("------- Sat. ") + day + ", 2000 -------")) << tmux.Pane();
    }
    tmux.Send("Right");
    ASSERT_TRUE(tmux.WaitFor("------- Sun. Apr 23, 2000 -------")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("Easter Sunday"), std::string::npos) << tmux.Pane();
    struct Printout { const char* key; const char* stored; };
    for (const Printout& p : {Printout{"M-7", "CPMONTH20000423.PRT"}, Printout{"M-F7", "CPMONTH200004.PRT"}}) {
      SCOPED_TRACE(p.key);
      tmux.Send(p.key);
      ASSERT_TRUE(tmux.WaitFor("Printing to CPMONTH.PRT is complete.")) << tmux.Pane();
      EXPECT_EQ(WithoutSourcePath(ReadAll(folder + "/CPMONTH.PRT")), StoredPrintout(p.stored));
      TakeTheNotice(tmux);
      ASSERT_TRUE(tmux.WaitFor("------- Sun. Apr 23, 2000 -------")) << tmux.Pane();
    }
    ASSERT_TRUE(LeaveTheViewAndTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  std::filesystem::remove_all(folder);
}
