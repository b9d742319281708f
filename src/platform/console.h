#pragma once
// The PC text console: an 80 x 25 cell buffer with a current window, colours and cursor.
// Writes wrap at the window's right edge and scroll it up past its bottom row; positions
// given to GotoXY and answered by WhereX/WhereY are relative to the window.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace platform {

struct ConsoleState {
  Frame frame;
  int windowLeft = 1, windowTop = 1, windowRight = kColumns, windowBottom = kRows;
  uint8_t foreground = 7;
  uint8_t background = 0;
  int videoMode = 3;
};
extern ConsoleState console;

void ConWrite(std::string_view bytes);  // every byte is shown as its CP437 glyph
void ConPutChar(uint8_t ch);
void ConNewLine();  // carriage return and line feed within the window
void ConClearScreen();
void ConClearEol();
void ConGotoXY(int column, int row);
int ConWhereX();
int ConWhereY();
void ConWindow(int left, int top, int right, int bottom);
void ConSetForeground(uint8_t colour);
void ConSetBackground(uint8_t colour);
void ConSetCursorShape(uint8_t start, uint8_t end);
void ConSetVideoMode(int mode);
const Frame& ConFrame();

}  // namespace platform
