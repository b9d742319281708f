#pragma once
// The keys a terminal names by escape sequences, and what the PC keyboard BIOS delivers
// for each of them with Shift, Ctrl or Alt held.

#include <cstdint>

#include "platform/platform.h"

namespace platform::terminal {

enum class TermKey : uint8_t {
  kUp, kDown, kRight, kLeft, kHome, kEnd, kInsert, kDelete, kPgUp, kPgDn, kCentre,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kTab, kEnter, kEscape, kBackspace,
};

// Modifier bits as xterm counts them (its modifier parameter minus 1).
enum Modifier : uint8_t { kModShift = 1, kModAlt = 2, kModCtrl = 4, kModMeta = 8 };

constexpr TermKey FunctionKey(int n) {  // n = 1-12
  return static_cast<TermKey>(static_cast<int>(TermKey::kF1) + n - 1);
}

// Alt wins over Ctrl and Ctrl over Shift, as on the PC.
KeyStroke PcKeyOf(TermKey key, uint8_t modifiers);

}  // namespace platform::terminal
