#include "scripts/list_button_bar.h"

#include <gtest/gtest.h>

#include "harness/headless_run.h"
#include "scripts/macro_file.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"

namespace {

using harness::Headless;

// A list screen's loop: read with the button bar, move, note the direction.
struct ButtonBarList {
  Headless run;
  ListButtonBar bar;
  int16_t current = 1, top = 1;
  LastKeyRecord key;

  void Start() {
    run.Start([this] {
      for (;;) {
        const int16_t before = current;
        ReadListKey(bar);
        key = lastKey;
        ApplyListKey(current, top, 10, 1, 25);
        NoteListDirection(bar, before, current);
      }
    });
  }
};

TEST(ReadListKey, EnterOnTheStepButtonFollowsTheLastDirection) {
  ButtonBarList list;
  list.Start();
  list.run.Keys({harness::Down, harness::Down, harness::Down, harness::Up});
  EXPECT_EQ(list.current, 3);
  EXPECT_EQ(list.bar.direction, Direction::kUp);
  EXPECT_EQ(list.bar.selected, 2);

  list.run.Keys({harness::Left, harness::Enter});
  EXPECT_EQ(list.bar.selected, 1);
  EXPECT_EQ(list.current, 2);
  EXPECT_EQ(list.key.ch, 0);
  EXPECT_EQ(list.key.code, key::kUp);

  list.run.Keys({harness::Down, harness::Enter, harness::Enter});
  EXPECT_EQ(list.current, 5);
  EXPECT_EQ(list.bar.direction, Direction::kDown);

  list.run.Keys({harness::Right, harness::Enter});
  EXPECT_EQ(list.bar.selected, 2);
  EXPECT_EQ(list.current, 5);
  EXPECT_EQ(list.key.ch, key::kEnter);  // left for the help panel to open on
}

TEST(ReadListKey, AnOpenHelpPanelTakesTheKeysAndSelectsTheHelpButton) {
  ButtonBarList list;
  list.bar.selected = 1;
  inputState.panelShown = true;
  list.Start();
  list.run.Keys({harness::Enter});
  EXPECT_EQ(list.bar.selected, 2);
  EXPECT_EQ(list.key.ch, key::kEnter);
  EXPECT_EQ(list.current, 1);
}

TEST(DrawListButtonBar, HighlightsTheSelectedButtonWithItsDirection) {
  struct Case { const char* what; ListButtonBar bar; const char* step; bool stepLit, menuLit; };
  const Case cases[] = {
      {"the help button", {2, Direction::kDown}, "  step the list ", false, true},
      {"stepping down", {1, Direction::kDown}, "  step down \x19   ", true, false},
      {"stepping up", {1, Direction::kUp}, "  step up \x18     ", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless run;
    run.Install();
    run.Start([&] {
      LoadMacroFile("MACRO.CAL");
      DrawListButtonBar(c.bar);
      ReadInput();
    });
    const harness::ScreenView screen = run.Screen();
    EXPECT_EQ(screen.Text(14, 23, 33), "Left/Right picks what Enter does:");
    EXPECT_EQ(screen.Text(48, 23, 16), c.step);
    EXPECT_EQ(screen.Text(66, 23, 13), "  open menu  ");
    EXPECT_EQ(screen.Background(48, 23) == 7, c.stepLit);
    EXPECT_EQ(screen.Background(66, 23) == 7, c.menuLit);
  }
}

}  // namespace
