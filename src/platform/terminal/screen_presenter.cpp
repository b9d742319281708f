#include "platform/terminal/screen_presenter.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform::terminal {

namespace {

// Unchanged cells are written over again only across a short gap: a move along a row costs
// at most five bytes (CUF or CHA with two digits), so writing over more cannot be shorter.
constexpr int kLongestGap = 5;

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// CSI with one count; 1 is every such sequence's default and goes without it.
int CountedCsiBytes(int count) { return count == 1 ? 3 : 3 + Digits(count); }
void AppendCountedCsi(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
}

int CupBytes(int row, int column) { return 3 + Digits(row) + (column > 1 ? 1 + Digits(column) : 0); }
void AppendCup(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row);
  if (column > 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

// The tty is raw, so a line feed goes down a row and keeps the column.
constexpr int kMostLineFeeds = 4;
int RowPartBytes(int from, int to) {
  if (to < from) return CountedCsiBytes(from - to);
  return to - from <= kMostLineFeeds ? to - from : CountedCsiBytes(to - from);
}
void AppendRowPart(std::string& out, int from, int to) {
  if (to < from) AppendCountedCsi(out, from - to, 'A');
  else if (to - from <= kMostLineFeeds) out.append(static_cast<size_t>(to - from), '\n');
  else AppendCountedCsi(out, to - from, 'B');
}

constexpr int kMostBackspaces = 3;
int ColumnPartBytes(int from, int to) {
  if (to > from) return CountedCsiBytes(to - from);
  return from - to <= kMostBackspaces ? from - to : CountedCsiBytes(from - to);
}
void AppendColumnPart(std::string& out, int from, int to) {
  if (to > from) AppendCountedCsi(out, to - from, 'C');
  else if (from - to <= kMostBackspaces) out.append(static_cast<size_t>(from - to), '\b');
  else AppendCountedCsi(out, from - to, 'D');
}

Pen PenOf(const Cell& cell) { return Pen{cell.fg, cell.bg}; }

size_t PenChangeBytes(const Pen& from, const Pen& to, ColourMode mode) {
  std::string sequence;
  AppendPenChange(sequence, &from, to, mode);
  return sequence.size();
}

bool IsAt(const CursorPlace& place, int row, int column) {
  return place.rowKnown && place.columnKnown && place.row == row && place.column == column;
}

}  // namespace

void AppendCursorMove(std::string& out, const CursorPlace& from, int row, int column) {
  enum class Way { kCup, kCha, kReturn, kRelative };
  Way way = Way::kCup;
  int best = CupBytes(row, column);
  const auto consider = [&](Way candidate, int bytes) {
    if (bytes < best) way = candidate, best = bytes;
  };
  const int rows = from.rowKnown ? RowPartBytes(from.row, row) : 0;
  if (from.rowKnown) {
    consider(Way::kCha, CountedCsiBytes(column) + rows);
    consider(Way::kReturn, 1 + rows + (column > 1 ? CountedCsiBytes(column - 1) : 0));
    if (from.columnKnown) consider(Way::kRelative, rows + ColumnPartBytes(from.column, column));
  }
  // an absolute column comes first, so that a pending wrap is over before a line feed
  switch (way) {
    case Way::kCup: AppendCup(out, row, column); break;
    case Way::kCha:
      AppendCountedCsi(out, column, 'G');
      AppendRowPart(out, from.row, row);
      break;
    case Way::kReturn:
      out += '\r';
      AppendRowPart(out, from.row, row);
      AppendColumnPart(out, 1, column);
      break;
    case Way::kRelative:
      AppendRowPart(out, from.row, row);
      AppendColumnPart(out, from.column, column);
      break;
  }
}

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
  place_ = CursorPlace{};
}

std::string ScreenPresenter::Notice() const {
  return "\x1b[0m\x1b[2J\x1b[H\x1b[?25lVespra needs a terminal of at least 80 x 25 characters.\r\n"
         "This one is " + std::to_string(columns_) + " x " + std::to_string(rows_) +
         ": please make it larger.";
}

std::string ScreenPresenter::Present(const Frame& frame, bool cellsMayHaveChanged) {
  std::string out;
  if (!ScreenSize{columns_, rows_}.HoldsPcScreen()) {
    if (!noticeShown_) {
      Invalidate();
      out = Notice();
      noticeShown_ = true;
    }
    return out;
  }
  if (!valid_ || cellsMayHaveChanged) {
    if (!valid_) out = "\x1b[0m\x1b[2J";  // a larger terminal shows the screen at its top left
    AppendChangedCells(out, frame);
    sent_ = frame;
    valid_ = true;
  }
  AppendCursor(out, frame);
  return out;
}

void ScreenPresenter::AppendChangedCells(std::string& out, const Frame& frame) {
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = frame.cells[row - 1][column - 1];
      if (valid_ && cell == sent_.cells[row - 1][column - 1]) continue;
      AppendMove(out, frame, row, column);
      AppendCell(out, cell, row, column);
    }
}

// To the next changed cell: nothing when it follows the cell just written (a run's glyphs
// follow one another), else the shortest move, or the unchanged cells before it written
// over again where that is shorter, pen changes included.
void ScreenPresenter::AppendMove(std::string& out, const Frame& frame, int row, int column) {
  if (place_.row == row && place_.column == column) return;
  std::string move;
  AppendCursorMove(move, place_, row, column);
  const int gap = column - place_.column;
  const bool alongTheRow = place_.rowKnown && place_.columnKnown && place_.row == row;
  if (pen_ && alongTheRow && gap > 0 && gap <= kLongestGap) {
    Pen pen = *pen_;
    const std::string over = GapWrite(frame, row, column, pen);
    const Pen next = PenOf(frame.cells[row - 1][column - 1]);
    const size_t overBytes = over.size() + PenChangeBytes(pen, next, mode_);
    if (!over.empty() && overBytes < move.size() + PenChangeBytes(*pen_, next, mode_)) {
      out += over;
      pen_ = pen;
      place_.column = column;
      return;
    }
  }
  out += move;
  place_ = CursorPlace{row, column, true, true, 0};
}

// The unchanged ASCII cells from the cursor up to column, in their pens from `pen` on;
// empty when one of them is not ASCII (the column would no longer be known).
std::string ScreenPresenter::GapWrite(const Frame& frame, int row, int column, Pen& pen) const {
  std::string over;
  for (int col = place_.column; col < column; ++col) {
    const Cell& cell = frame.cells[row - 1][col - 1];
    const char32_t glyph = Cp437ToUnicode(cell.ch);
    if (glyph >= 0x80) return "";
    if (PenOf(cell) != pen) AppendPenChange(over, &pen, PenOf(cell), mode_);
    pen = PenOf(cell);
    over += static_cast<char>(glyph);
  }
  return over;
}

void ScreenPresenter::AppendCell(std::string& out, const Cell& cell, int row, int column) {
  const Pen pen = PenOf(cell);
  if (pen_ != pen) AppendPenChange(out, pen_ ? &*pen_ : nullptr, pen, mode_);
  pen_ = pen;
  const char32_t glyph = Cp437ToUnicode(cell.ch);
  AppendUtf8(out, glyph);
  if (glyph >= 0x80) ++place_.unsure;  // a terminal may draw it two cells wide
  place_.row = row;
  place_.column = column + 1;
  place_.columnKnown = place_.unsure == 0 && column < kColumns;
  place_.rowKnown = place_.rowKnown && place_.column + place_.unsure <= kColumns + 1;
}

void ScreenPresenter::AppendCursorShape(std::string& out, bool block) const {
  if (style_ == CursorStyle::kLinuxConsole) out += block ? "\x1b[?6c" : "\x1b[?2c";
  else out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the PC's cursor does
}

void ScreenPresenter::AppendCursor(std::string& out, const Frame& frame) {
  // unknown: as if the terminal showed the opposite of what is wanted, in no known shape
  const bool visible = CursorVisible(frame);
  CursorShown shown = cursor_.value_or(CursorShown{!visible, false, false});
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
  if (!IsAt(place_, row, column)) {
    AppendCursorMove(out, place_, row, column);
    place_ = CursorPlace{row, column, true, true, 0};
  }
  if (!shown.visible) out += "\x1b[?25h";
  cursor_ = CursorShown{true, true, block};
}

}  // namespace platform::terminal
