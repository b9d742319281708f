#pragma once
// Brings the terminal to the program's 80 x 25 frame with our own ANSI sequences. It keeps
// the frame it sent last and sends only the cells that changed, each run of them placed with
// an explicit cursor move, so a glyph some terminal draws wide cannot shift the rest of the
// line. A terminal smaller than 80 x 25 shows a notice instead until it is made larger.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/colour_mode.h"

namespace platform::terminal {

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
  // The bytes that make the terminal show frame; empty when it already does.
  std::string Present(const Frame& frame);

 private:
  struct CursorShown {
    bool visible = false;
    bool shapeSent = false;
    bool block = false;
    int column = 0, row = 0;
  };

  std::string Notice() const;
  bool AppendChangedCells(std::string& out, const Frame& frame);
  void AppendRun(std::string& out, const Frame& frame, int row, int first, int last);
  void AppendCursor(std::string& out, const Frame& frame, bool cellsWritten);
  void AppendCursorShape(std::string& out, bool block) const;

  ColourMode mode_;
  CursorStyle style_;
  int columns_ = kColumns, rows_ = kRows;
  bool valid_ = false;  // sent_ is what the terminal shows
  bool noticeShown_ = false;
  Frame sent_;
  std::optional<Pen> pen_;             // the terminal's current colours, when known
  std::optional<CursorShown> cursor_;  // the terminal's cursor, when known
};

// The start and end lines of the BIOS cursor shape: a start after the end (or the PC's
// "cursor off" bit) hides it, a shape from line 0 is a block, anything else a line.
bool CursorVisible(const Frame& frame);
bool CursorIsBlock(const Frame& frame);

}  // namespace platform::terminal
