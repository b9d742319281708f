#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "platform/console.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

using harness::Headless;

namespace {

struct Colours {
  int fg, bg;
};

Colours Current() { return {platform::console.foreground, platform::console.background}; }

}  // namespace

TEST(Screen, MarkupShowsBracketedTextInWhiteAndEndsInMessageColour) {
  Headless run;
  Normal();
  WriteAt(1, 1, std::string(1, kMarkup) + "Press <ESC> to end.");
  const auto screen = run.Screen();
  EXPECT_EQ(screen.Text(1, 1, 19), "Press <ESC> to end.");
  struct Case { int column; int fg, bg; };
  const Case cases[] = {{1, 15, 1}, {7, 15, 1}, {8, 15, 1}, {10, 15, 1}, {11, 11, 0}, {13, 11, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(screen.Foreground(c.column, 1), c.fg);
    EXPECT_EQ(screen.Background(c.column, 1), c.bg);
  }
  EXPECT_EQ(Current().fg, 11);
  EXPECT_EQ(Current().bg, 0);

  Normal();
  WriteAt(1, 2, std::string(1, kMarkup) + "no brackets");  // current colours, then Message
  EXPECT_EQ(screen.Text(1, 2, 11), "no brackets");
  EXPECT_EQ(screen.Foreground(1, 2), 15);
  EXPECT_EQ(Current().fg, 11);

  Normal();
  WriteAt(1, 3, "plain <text>");  // no markup character: written exactly
  EXPECT_EQ(screen.Text(1, 3, 12), "plain <text>");
  EXPECT_EQ(Current().fg, 15);
}

TEST(Screen, MonochromeMappingOfTheColourRoles) {
  Headless run;
  platform::ConSetVideoMode(7);
  InitVideo(false);
  struct Case { const char* role; void (*set)(); int fg, bg; };
  const Case cases[] = {
      // in the order a screen meets them: the dark or light class of the last background counts
      {"Normal", Normal, 0, 7},         {"Selected", Selected, 15, 0},
      {"SelectedBlink", SelectedBlink, 128 + 15, 0},
      {"Message", Message, 15, 0},      {"HelpFace", HelpFace, 15, 0},
      {"HelpHighlight", HelpHighlight, 0, 7},
      {"Banner", Banner, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    c.set();
    EXPECT_EQ(Current().fg, c.fg);
    EXPECT_EQ(Current().bg, c.bg);
  }
  // a foreground equal to the requested background stays invisible
  SetBackColour(4);
  SetTextColour(4);
  EXPECT_EQ(Current().fg, Current().bg);
}

TEST(Screen, BoxesTagsAndClearing) {
  Headless run;
  Normal();
  ClearScreen();
  DrawBox(5, 2, 6, 4);  // right = left + 1: corners only on top and bottom
  const auto screen = run.Screen();
  EXPECT_EQ(screen.Text(5, 2, 2), "\xC9\xBB");
  EXPECT_EQ(screen.Text(5, 3, 2), "\xBA\xBA");
  EXPECT_EQ(screen.Text(5, 4, 2), "\xC8\xBC");
  DrawBox(10, 2, 14, 3);
  EXPECT_EQ(screen.Text(10, 2, 5), "\xC9\xCD\xCD\xCD\xBB");
  EXPECT_EQ(screen.Text(10, 3, 5), "\xC8\xCD\xCD\xCD\xBC");

  ScreenTag("ABCDEFGHIJKLMNOPQRS");  // at most 15 characters of the code
  EXPECT_EQ(screen.Text(1, 1, 20), " V7-ABCDEFGHIJKLMNO ");

  Normal();
  ClearFromRow(26);  // nothing cleared, but the Message colour is set
  EXPECT_EQ(Current().fg, 11);
  EXPECT_EQ(screen.Background(1, 25), 1);
  ClearFromRow(24);
  EXPECT_EQ(screen.Background(1, 24), 0);
  EXPECT_EQ(screen.Background(80, 25), 0);
  EXPECT_EQ(screen.Background(1, 23), 1);

  Normal();
  WriteAt(1, 10, "abcdefghij");
  BlankTo(4, 10);
  EXPECT_EQ(screen.Text(1, 10, 10), "    efghij");
  EXPECT_EQ(WhereX(), 5);
}

TEST(Screen, TypeOutPausesAfterEachCharacter) {
  Headless run;
  const int64_t start = run.Backend().ElapsedMilliseconds();
  TypeOut(false, 1, 1, "abc");
  EXPECT_EQ(run.Backend().ElapsedMilliseconds() - start, 15);
  inputState.speedFactor = 2;
  TypeOut(true, 1, 2, "a,b");  // 40 + 250 + 40
  EXPECT_EQ(run.Backend().ElapsedMilliseconds() - start, 15 + 330);
  EXPECT_EQ(run.Screen().Text(1, 2, 3), "a,b");
}
