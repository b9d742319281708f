// The built program and another process on one events file: the program is refused the file
// while the other holds it, holds it itself while it has it loaded, and does not save over it
// once the other has written it, but under a new name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos_files.h"
#include "platform/file_lock.h"
#include "tmux_session.h"

namespace fs = std::filesystem;

using namespace e2e;

TEST(EndToEnd, TheProgramAndAnotherProcessNeverWriteOverEachOthersEventsFile) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  const std::string file = folder + "/VESPRA.EVT";
  const std::string shipped = ReadAll(file);
  const std::string other = "1 2026  7  1 2026  7  1  0  0  0  0 Written by another program   1  1  0\r\n";
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    platform::FileLock elsewhere;
    ASSERT_EQ(elsewhere.Take(file), platform::kDosOk);
    tmux.Send("C");
    ASSERT_TRUE(tmux.WaitFor("V7-DDFM")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("ERR: In use by another program")) << tmux.Pane();
    elsewhere.Release();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
    EXPECT_EQ(elsewhere.Take(file), platform::kDosSharingViolation) << "the program holds it now";

    tmux.Send("L");
    ASSERT_TRUE(tmux.WaitFor("V7-UPDT")) << tmux.Pane();
    tmux.Send("End");
    ASSERT_TRUE(tmux.WaitFor("10 of 56")) << tmux.Pane();
    tmux.Send("M-z");  // the standard event at the foot of the window switched off: a change to save
    ASSERT_TRUE(tmux.WaitFor("chgs(x)")) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("V7-CFMN")) << tmux.Pane();
    {
      // written behind the program's back, as a tool that ignores the lock would save it
      std::ofstream(folder + "/.other.new", std::ios::binary) << other;
      fs::rename(folder + "/.other.new", file);
    }
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("LOG OF UPDATES")) << tmux.Pane();
    settle();
    tmux.Send("S");
    ASSERT_TRUE(tmux.WaitFor("CHANGED ON DISK SINCE IT WAS LOADED")) << tmux.Pane();
    settle();
    tmux.Send("N");
    ASSERT_TRUE(tmux.WaitFor("Save under the name:")) << tmux.Pane();
    for (const char* letter : {"M", "I", "N", "E"}) {
      tmux.Send(std::string("-l ") + letter);
      settle();
    }
    ASSERT_TRUE(tmux.WaitFor("MINE")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    EXPECT_EQ(elsewhere.Take(folder + "/MINE.EVT"), platform::kDosOk) << "let go with the calendar";
    elsewhere.Release();
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  EXPECT_EQ(ReadAll(file), other) << "the other process's file, untouched";
  const std::string saved = ReadAll(folder + "/MINE.EVT");
  const size_t tenth = 9 * 77;  // every line is 77 bytes with its CR LF
  ASSERT_EQ(saved.size(), shipped.size());
  EXPECT_EQ(saved.substr(0, tenth) + saved.substr(tenth + 1), shipped.substr(0, tenth) + shipped.substr(tenth + 1));
  EXPECT_EQ(std::string(1, saved[tenth]) + shipped[tenth], "32") << "the tenth event saved as switched off";
  EXPECT_NE(ReadAll(folder + "/CTRL.CAL").find("MINE"), std::string::npos) << "offered next time";
  fs::remove_all(folder);
}
