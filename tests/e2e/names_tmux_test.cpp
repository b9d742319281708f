// The names and notes list in a real terminal: tmux runs the built program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace fs = std::filesystem;

using namespace e2e;

namespace {

// The data file the first run offers for a kind: the one file of that extension shipped.
std::string ShippedFile(const std::string& folder, const std::string& extension) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) return entry.path().filename().string();
  return "";
}

}  // namespace

// A new entry in the shipped address book: added after the first entry, found again with F4,
// its label printed to the print file, saved on the way out, and then in the file.
TEST(EndToEnd, AnEntryAddedToTheAddressBookIsFoundPrintedAndSaved) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const std::string folder = InstalledFolder();
  const std::string book = ShippedFile(folder, ".NAM");
  ASSERT_FALSE(book.empty()) << "no address book in data/";
  const std::string shipped = ReadAll(folder + "/" + book);
  {
    TmuxSession tmux(folder);
    tmux.Start(std::string(VESPRA_BINARY_DIR) + "/vespra");
    ASSERT_TRUE(PastTheWelcomePages(tmux)) << tmux.Pane();
    tmux.Send("N");
    ASSERT_TRUE(tmux.WaitFor("V7-DDFM")) << tmux.Pane();
    ASSERT_TRUE(tmux.WaitFor(book)) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-NMNT")) << tmux.Pane();
    ASSERT_TRUE(tmux.WaitFor("1 of ")) << tmux.Pane();
    tmux.Send("F9");
    ASSERT_TRUE(tmux.WaitFor("Line  1")) << tmux.Pane();  // the editor, on line 1
    // one key at a time, as a user types: each is shown before the next is sent
    for (const std::string& text : {std::string("Zed Parker"), std::string("Down"), std::string("Down"),
                                    std::string("Home"), std::string("9 Elm Road")}) {
      if (text == "Down" || text == "Home") {  // to line 3, column 1
        tmux.Send(text);
        continue;
      }
      for (size_t n = 1; n <= text.size(); ++n) {
        tmux.Send("-l '" + text.substr(n - 1, 1) + "'");
        ASSERT_TRUE(tmux.WaitFor(text.substr(0, n))) << tmux.Pane();
      }
    }
    tmux.Send("F10");
    ASSERT_TRUE(tmux.WaitFor("V7-NMNT")) << tmux.Pane();
    ASSERT_TRUE(tmux.WaitFor("2 of ")) << tmux.Pane();  // after the first entry, and current
    tmux.Send("Home");
    ASSERT_TRUE(tmux.WaitFor("1 of ")) << tmux.Pane();
    tmux.Send("F4");
    ASSERT_TRUE(tmux.WaitFor("Type what to find")) << tmux.Pane();
    for (const char c : std::string("elm+zed")) {
      tmux.Send(std::string("-l '") + c + "'");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(tmux.WaitFor("[elm+zed")) << tmux.Pane();
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("2 of ")) << tmux.Pane();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.Send("M-7");  // this entry's label, to the print file
    ASSERT_TRUE(tmux.WaitFor("Printing to CPNAM.PRT is complete.")) << tmux.Pane();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor("V7-NMNT")) << tmux.Pane();
    tmux.Send("Escape");
    ASSERT_TRUE(tmux.WaitFor("LOG OF UPDATES")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("Add     Transactions     :     1"), std::string::npos) << tmux.Pane();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.Send("S");
    ASSERT_TRUE(tmux.WaitFor("V7-MAIN")) << tmux.Pane();
    ASSERT_TRUE(OutOfTheProgram(tmux)) << tmux.Pane();
  }
  EXPECT_EQ(ReadAll(folder + "/exit-code"), "0\n");
  const std::string label = ReadAll(folder + "/CPNAM.PRT");
  const std::string border = "  |----------------|\r\n";  // "Zed Parker" and 6
  EXPECT_EQ(label.substr(0, border.size()), border) << label;
  EXPECT_NE(label.find("  |   Zed Parker   |\r\n  |   9 Elm Road   |\r\n"), std::string::npos) << label;
  const std::string saved = ReadAll(folder + "/" + book);
  const size_t next = shipped.find("\r\n 1 ");  // where the book's second entry began
  const size_t second = next == std::string::npos ? shipped.size() : next + 2;
  EXPECT_EQ(saved.substr(0, second), shipped.substr(0, second)) << saved;
  EXPECT_EQ(saved.substr(second, 30), " 1 Zed Parker\r\n 3 9 Elm Road\r\n") << saved;
  EXPECT_EQ(saved.substr(0, second) + saved.substr(second + 30), shipped) << "the rest as it was";
  fs::remove_all(folder);
}
