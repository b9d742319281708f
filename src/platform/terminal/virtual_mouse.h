#pragma once
// The mouse driver made from terminal mouse reports: a pointer in the driver's units that
// moves by the cells the terminal's pointer crossed (8 units across, 16 down per cell), and
// the buttons the press and release reports say are held. The program recentres it after
// every event, so only the movement counts.

#include <cstdint>
#include <deque>

#include "platform/platform.h"
#include "platform/terminal/key_decoder.h"

namespace platform::terminal {

constexpr int kUnitsPerColumn = 8;
constexpr int kUnitsPerRow = 16;

class VirtualMouse {
 public:
  void Reset();
  void Queue(const MouseReport& report);
  // Applies the waiting reports up to and including the first that changes the buttons, so
  // that a press and its release that arrived together are still seen one after the other.
  MouseState Read();
  void SetPosition(int x, int y);
  // True once after reports arrived, or after Read() left some waiting.
  bool TakeFresh();

 private:
  bool Apply(const MouseReport& report);  // true when the buttons changed
  void MoveTo(int column, int row);

  MouseState state_;
  bool placed_ = false;  // lastColumn_/lastRow_ hold where the terminal pointer was
  int lastColumn_ = 0, lastRow_ = 0;
  std::deque<MouseReport> queue_;
  bool fresh_ = false;
};

}  // namespace platform::terminal
