#pragma once
// The two buttons under the events list and the names and notes list: button 1 makes Enter
// step through the list in its last direction, button 2 lets Enter open the help panel.

#include <cstdint>

#include "toolkit/widgets.h"

struct ListButtonBar {
  int selected = 2;
  Direction direction = Direction::kDown;
};

// Reads one key for a list with a button bar (Left and Right choose the button, Enter on
// button 1 becomes Down or Up); holding the left mouse button on button 1 repeats Enter.
void ReadListKey(ListButtonBar& bar);
void DrawListButtonBar(const ListButtonBar& bar);
// At the end of a pass: the direction follows the way current moved, if it moved.
void NoteListDirection(ListButtonBar& bar, int16_t before, int16_t after);
