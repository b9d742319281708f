#include "scripts/list_button_bar.h"

#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

void ReadListKey(ListButtonBar& bar) {
  const bool panelOpen = inputState.panelShown;
  if (!panelOpen && bar.selected == 1) inputState.autoRepeatEnter = true;
  ReadInput();
  if (panelOpen)
    bar.selected = 2;
  else
    TwoButtonBar(lastKey.ch, lastKey.code, bar.selected, bar.direction);
}

void DrawListButtonBar(const ListButtonBar& bar) {
  RunScreenScript("btlfrtxx");
  if (bar.selected == 2)
    RunScreenScript("btlfrtrt");
  else
    RunScreenScript(bar.direction == Direction::kDown ? "btlfrtld" : "btlfrtlu");
  Normal();
}

void NoteListDirection(ListButtonBar& bar, int16_t before, int16_t after) {
  if (after > before) bar.direction = Direction::kDown;
  if (after < before) bar.direction = Direction::kUp;
}
