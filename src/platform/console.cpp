#include "platform/console.h"

#include "platform/program_state.h"

namespace platform {

ConsoleState console;
VESPRA_STATE(console);

namespace {

Cell BlankCell() { return Cell{' ', console.foreground, console.background}; }

void ScrollWindowUp() {
  ++console.cellWrites;
  for (int row = console.windowTop; row < console.windowBottom; ++row)
    for (int col = console.windowLeft; col <= console.windowRight; ++col)
      console.frame.cells[row - 1][col - 1] = console.frame.cells[row][col - 1];
  for (int col = console.windowLeft; col <= console.windowRight; ++col)
    console.frame.cells[console.windowBottom - 1][col - 1] = BlankCell();
}

void LineFeed() {
  if (console.frame.cursorRow < console.windowBottom)
    ++console.frame.cursorRow;
  else
    ScrollWindowUp();
}

}  // namespace

void ConPutChar(uint8_t ch) {
  Frame& f = console.frame;
  if (console.wrapPending) {
    console.wrapPending = false;
    f.cursorColumn = console.windowLeft;
    LineFeed();
  }
  f.cells[f.cursorRow - 1][f.cursorColumn - 1] = Cell{ch, console.foreground, console.background};
  ++console.cellWrites;
  if (f.cursorColumn < console.windowRight) ++f.cursorColumn;
  else console.wrapPending = true;
}

void ConWrite(std::string_view bytes) {
  for (char c : bytes) ConPutChar(static_cast<uint8_t>(c));
}

void ConNewLine() {
  console.wrapPending = false;  // a full row is followed by the next one, not by an empty one
  console.frame.cursorColumn = console.windowLeft;
  LineFeed();
}

void ConClearScreen() {
  for (int row = console.windowTop; row <= console.windowBottom; ++row)
    for (int col = console.windowLeft; col <= console.windowRight; ++col)
      console.frame.cells[row - 1][col - 1] = BlankCell();
  ++console.cellWrites;
  console.wrapPending = false;
  console.frame.cursorColumn = console.windowLeft;
  console.frame.cursorRow = console.windowTop;
}

void ConClearEol() {
  if (console.wrapPending) return;
  Frame& f = console.frame;
  for (int col = f.cursorColumn; col <= console.windowRight; ++col)
    f.cells[f.cursorRow - 1][col - 1] = BlankCell();
  ++console.cellWrites;
}

void ConWriteOver(int column, int row, std::string_view bytes) {
  if (row < 1 || row > kRows || column < 1) return;
  ++console.cellWrites;
  for (size_t i = 0; i < bytes.size() && column + static_cast<int>(i) <= kColumns; ++i)
    console.frame.cells[row - 1][column + i - 1] =
        Cell{static_cast<uint8_t>(bytes[i]), console.foreground, console.background};
}

void ConGotoXY(int column, int row) {
  const int x = console.windowLeft + column - 1;
  const int y = console.windowTop + row - 1;
  // like the PC console, a position outside the window is ignored
  if (column < 1 || row < 1 || x > console.windowRight || y > console.windowBottom) return;
  console.wrapPending = false;
  console.frame.cursorColumn = x;
  console.frame.cursorRow = y;
}

int ConWhereX() { return console.frame.cursorColumn - console.windowLeft + 1; }
int ConWhereY() { return console.frame.cursorRow - console.windowTop + 1; }

void ConWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;
  console.windowLeft = left;
  console.windowTop = top;
  console.windowRight = right;
  console.windowBottom = bottom;
  console.wrapPending = false;
  console.frame.cursorColumn = left;
  console.frame.cursorRow = top;
}

void ConSetForeground(uint8_t colour) { console.foreground = colour & 0x8F; }
void ConSetBackground(uint8_t colour) { console.background = colour & 0x07; }

void ConSetCursorShape(uint8_t start, uint8_t end) {
  console.frame.cursorStart = start;
  console.frame.cursorEnd = end;
}

void ConSetVideoMode(int mode) { console.videoMode = mode; }

const Frame& ConFrame() { return console.frame; }

}  // namespace platform
