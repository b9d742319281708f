#pragma once
// Brings the terminal to the program's 80 x 25 frame with our own ANSI sequences. It keeps
// the frame it sent last and sends only the cells that changed, with the pen changes they
// need and the shortest cursor move between runs of them (a line feed, a carriage return,
// CUF, CUB or a backspace, unchanged cells written over again, CHA or CUP, whichever is
// shortest). A glyph some terminal draws wide cannot shift what follows its run: relative
// moves are used only while every glyph sent since the last absolute move was ASCII, and
// after any other glyph the next run is placed absolutely. A terminal smaller than 80 x 25
// shows a notice instead until it is made larger.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/colour_mode.h"

namespace platform::terminal {

// Where the terminal's cursor stands, as far as it is known: the column only while every
// glyph since the last absolute move was ASCII and the last column was not written (its wrap
// is pending there: column is kColumns + 1), the row as long as even a wide drawing of those
// glyphs could not have wrapped the line.
struct CursorPlace {
  int row = 0, column = 0;
  bool rowKnown = false, columnKnown = false;
  int unsure = 0;  // non-ASCII glyphs sent since the column was last set absolutely
};

// Appends the shortest bytes that take the cursor from `from` to column, row: CUP, or a row
// part (line feeds, CUD, CUU) with a column part that is valid from there (CR and CUF, CHA,
// or while the column is known CUF, CUB or backspaces).
void AppendCursorMove(std::string& out, const CursorPlace& from, int row, int column);

enum class CursorStyle : uint8_t {
  kDecscusr,      // CSI n SP q
  kLinuxConsole,  // CSI ? n c
};

class ScreenPresenter {
 public:
  ScreenPresenter(ColourMode mode, CursorStyle style) : mode_(mode), style_(style) {}

  // The terminal's size; whatever it shows is redrawn by the next Present().
  void Resize(int columns, int rows);
  // The terminal's contents are unknown (after a suspension): the next Present() redraws.
  void Invalidate();
  // The bytes that make the terminal show frame; empty when it already does. A caller that
  // knows no cell changed since the last call says so, and only the cursor is looked at.
  std::string Present(const Frame& frame, bool cellsMayHaveChanged = true);

 private:
  struct CursorShown {
    bool visible = false;
    bool shapeSent = false;
    bool block = false;
  };
  std::string Notice() const;
  void AppendChangedCells(std::string& out, const Frame& frame);
  void AppendMove(std::string& out, const Frame& frame, int row, int column);
  std::string GapWrite(const Frame& frame, int row, int column, Pen& pen) const;
  void AppendCell(std::string& out, const Cell& cell, int row, int column);
  void AppendCursor(std::string& out, const Frame& frame);
  void AppendCursorShape(std::string& out, bool block) const;

  ColourMode mode_;
  CursorStyle style_;
  int columns_ = kColumns, rows_ = kRows;
  bool valid_ = false;  // sent_ is what the terminal shows
  bool noticeShown_ = false;
  Frame sent_;
  std::optional<Pen> pen_;             // the terminal's current colours, when known
  std::optional<CursorShown> cursor_;  // the terminal's cursor visibility and shape, when known
  CursorPlace place_;
};

// The start and end lines of the BIOS cursor shape: a start after the end (or the PC's
// "cursor off" bit) hides it, a shape from line 0 is a block, anything else a line.
bool CursorVisible(const Frame& frame);
bool CursorIsBlock(const Frame& frame);

}  // namespace platform::terminal
