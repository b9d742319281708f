#pragma once
// The PC text console: an 80 x 25 cell buffer with a current window, colours and cursor.
// Writes wrap at the window's right edge and scroll it up past its bottom row; positions
// given to GotoXY and answered by WhereX/WhereY are relative to the window.
// As on a terminal, a write into the window's last column leaves the cursor on that column
// with the wrap pending: the next character written goes to the start of the next row (and
// scrolls at the bottom) first, while a clear to the end of the line then has nothing left
// to clear and a new line goes down one row, so that a text that fills its row to the edge
// touches nothing of the row below.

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
  bool wrapPending = false;  // the cursor stands on the window's last column, which is written
  uint64_t cellWrites = 0;   // rises whenever a cell may have changed: an unchanged frame is seen at once
};
extern ConsoleState console;

void ConWrite(std::string_view bytes);  // every byte is shown as its CP437 glyph
void ConPutChar(uint8_t ch);
void ConNewLine();  // carriage return and line feed within the window
void ConClearScreen();
void ConClearEol();  // nothing while the wrap is pending: the row is full
// The live clock's write: at an absolute position over any window, clipped at the row's end,
// leaving the window, the cursor and the colours as they were.
void ConWriteOver(int column, int row, std::string_view bytes);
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
