#include "platform/terminal/virtual_mouse.h"

namespace platform::terminal {

namespace {

constexpr size_t kMostWaiting = 64;

uint8_t ButtonBit(uint8_t button) {
  if (button == 0) return kLeftButton;
  if (button == 2) return kRightButton;
  return 0;
}

}  // namespace

void VirtualMouse::Reset() { *this = VirtualMouse{}; }

void VirtualMouse::Queue(const MouseReport& report) {
  fresh_ = true;
  // motion reports carry absolute cells, so a later one replaces an earlier one unread;
  // not the first after a reset, though, which only tells where the pointer starts
  const bool placing = !placed_ && queue_.size() == 1;
  if (report.action == MouseReport::kMotion && !queue_.empty() && !placing &&
      queue_.back().action == MouseReport::kMotion && queue_.back().button == report.button) {
    queue_.back() = report;
    return;
  }
  if (queue_.size() < kMostWaiting) queue_.push_back(report);
}

MouseState VirtualMouse::Read() {
  while (!queue_.empty()) {
    const MouseReport report = queue_.front();
    queue_.pop_front();
    if (Apply(report)) break;
  }
  if (!queue_.empty()) fresh_ = true;
  return state_;
}

void VirtualMouse::SetPosition(int x, int y) {
  state_.x = x;
  state_.y = y;
}

bool VirtualMouse::TakeFresh() {
  const bool fresh = fresh_;
  fresh_ = false;
  return fresh;
}

void VirtualMouse::MoveTo(int column, int row) {
  if (placed_) {
    state_.x += (column - lastColumn_) * kUnitsPerColumn;
    state_.y += (row - lastRow_) * kUnitsPerRow;
  }
  placed_ = true;
  lastColumn_ = column;
  lastRow_ = row;
}

bool VirtualMouse::Apply(const MouseReport& report) {
  const uint8_t before = state_.buttons;
  MoveTo(report.column, report.row);
  const uint8_t bit = ButtonBit(report.button);
  switch (report.action) {
    case MouseReport::kPress: state_.buttons |= bit; break;
    case MouseReport::kRelease:
      // the old reports do not say which button went up
      state_.buttons = report.button == 3 ? 0 : (state_.buttons & ~bit);
      break;
    case MouseReport::kMotion:
      // a motion report says what is held, which mends a press or release that was lost
      state_.buttons = report.button == 3 ? 0 : (state_.buttons | bit);
      break;
    case MouseReport::kWheelUp: state_.y -= kUnitsPerRow; break;
    case MouseReport::kWheelDown: state_.y += kUnitsPerRow; break;
  }
  return state_.buttons != before;
}

}  // namespace platform::terminal
