#include "platform/terminal/screen_presenter.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform::terminal {

namespace {

// Unchanged cells between two changed ones that are sent again rather than jumped over:
// a cursor move costs about as much as three cells.
constexpr int kLongestGap = 3;

void AppendCursorMove(std::string& out, int column, int row) {
  out += "\x1b[";
  out += std::to_string(row);
  if (column > 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

Pen PenOf(const Cell& cell) { return Pen{cell.fg, cell.bg}; }

}  // namespace

bool CursorVisible(const Frame& frame) {
  return (frame.cursorStart & 0x20) == 0 && frame.cursorStart <= frame.cursorEnd;
}

bool CursorIsBlock(const Frame& frame) { return frame.cursorStart == 0; }

void ScreenPresenter::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  Invalidate();
}

void ScreenPresenter::Invalidate() {
  valid_ = false;
  noticeShown_ = false;
  pen_.reset();
  cursor_.reset();
}

std::string ScreenPresenter::Notice() const {
  return "\x1b[0m\x1b[2J\x1b[H\x1b[?25lVespra needs a terminal of at least 80 x 25 characters.\r\n"
         "This one is " + std::to_string(columns_) + " x " + std::to_string(rows_) +
         ": please make it larger.";
}

std::string ScreenPresenter::Present(const Frame& frame) {
  std::string out;
  if (!ScreenSize{columns_, rows_}.HoldsPcScreen()) {
    if (!noticeShown_) {
      Invalidate();
      out = Notice();
      noticeShown_ = true;
    }
    return out;
  }
  if (!valid_) out = "\x1b[0m\x1b[2J";  // a larger terminal shows the screen at its top left
  const bool cellsWritten = AppendChangedCells(out, frame);
  AppendCursor(out, frame, cellsWritten);
  sent_ = frame;
  valid_ = true;
  return out;
}

bool ScreenPresenter::AppendChangedCells(std::string& out, const Frame& frame) {
  bool written = false;
  for (int row = 0; row < kRows; ++row) {
    const auto changed = [&](int col) { return !valid_ || !(frame.cells[row][col] == sent_.cells[row][col]); };
    int col = 0;
    while (col < kColumns) {
      if (!changed(col)) {
        ++col;
        continue;
      }
      int last = col;
      for (int next = col + 1; next < kColumns && next - last <= kLongestGap + 1; ++next)
        if (changed(next)) last = next;
      AppendRun(out, frame, row, col, last);
      written = true;
      col = last + 1;
    }
  }
  return written;
}

void ScreenPresenter::AppendRun(std::string& out, const Frame& frame, int row, int first, int last) {
  AppendCursorMove(out, first + 1, row + 1);
  for (int col = first; col <= last; ++col) {
    const Cell& cell = frame.cells[row][col];
    const Pen pen = PenOf(cell);
    if (pen_ != pen) AppendPenChange(out, pen_ ? &*pen_ : nullptr, pen, mode_);
    pen_ = pen;
    AppendUtf8(out, Cp437ToUnicode(cell.ch));
  }
}

void ScreenPresenter::AppendCursorShape(std::string& out, bool block) const {
  if (style_ == CursorStyle::kLinuxConsole) out += block ? "\x1b[?6c" : "\x1b[?2c";
  else out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the PC's cursor does
}

void ScreenPresenter::AppendCursor(std::string& out, const Frame& frame, bool cellsWritten) {
  // unknown: as if the terminal showed the opposite of what is wanted, in no known shape
  const bool visible = CursorVisible(frame);
  CursorShown shown = cursor_.value_or(CursorShown{!visible, false, false, 0, 0});
  if (!visible) {
    if (shown.visible) out += "\x1b[?25l";
    shown.visible = false;
    cursor_ = shown;
    return;
  }
  const bool block = CursorIsBlock(frame);
  const int column = std::clamp(frame.cursorColumn, 1, kColumns);
  const int row = std::clamp(frame.cursorRow, 1, kRows);
  if (!shown.shapeSent || shown.block != block) AppendCursorShape(out, block);
  if (cellsWritten || !shown.visible || shown.column != column || shown.row != row)
    AppendCursorMove(out, column, row);
  if (!shown.visible) out += "\x1b[?25h";
  cursor_ = CursorShown{true, true, block, column, row};
}

}  // namespace platform::terminal
