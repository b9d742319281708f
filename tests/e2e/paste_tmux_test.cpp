// A paste into the events list's find field in a real terminal: tmux pastes with the
// bracketed paste marks the program asked for, and the field takes the whole text.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

using namespace e2e;

TEST(EndToEnd, AWordPastedIntoTheFindFieldArrivesWhole) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  TmuxSession tmux(folder);
  tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
  ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
  ASSERT_TRUE(AtTheEventsList(tmux)) << tmux.Pane();
  tmux.Send("F4");
  ASSERT_TRUE(tmux.WaitFor("Type what to find")) << tmux.Pane();
  // -p: with the marks, as the program turned bracketed paste on; the line end is a blank
  Shell(tmux.Tmux() + " set-buffer -b word 'Christmas\n'");
  Shell(tmux.Tmux() + " paste-buffer -p -b word -t vespra");
  ASSERT_TRUE(tmux.WaitFor("[Christmas ")) << tmux.Pane();
  tmux.Send("Enter");
  EXPECT_TRUE(tmux.WaitFor("Christmas Eve")) << tmux.Pane();
  tmux.Send("Escape");
  ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
  tmux.Send("Escape");
  ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
  ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
}
