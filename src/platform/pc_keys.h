#pragma once
// The PC keyboard's extended scan codes, as the BIOS delivers them with character 0: the
// one table of them, which the key decoder, the screens and the tests all use.

#include <cstdint>

namespace platform {

namespace scan {
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68;
constexpr uint8_t kShiftF1 = 84;    // Shift+F1-F10: 84-93
constexpr uint8_t kCtrlF1 = 94;     // Ctrl+F1-F10: 94-103
constexpr uint8_t kAltF1 = 104;     // Alt+F1-F10: 104-113
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kCentre = 76, kRight = 77,
                  kEnd = 79, kDown = 80, kPgDn = 81, kInsert = 82, kDelete = 83;
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                  kCtrlHome = 119, kCtrlPgUp = 132;
constexpr uint8_t kAlt1 = 120;  // Alt+1-9: 120-128, Alt+0: 129
constexpr uint8_t kAltMinus = 130, kAltEquals = 131;
constexpr uint8_t kF11 = 133, kF12 = 134;
}  // namespace scan

// The scan code of Alt with a letter (either case) or a digit; 0 for any other character.
constexpr uint8_t AltCode(char c) {
  constexpr uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return letters[c - 'a'];
  if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(scan::kAlt1 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return scan::kAltMinus;
  if (c == '=') return scan::kAltEquals;
  return 0;
}

}  // namespace platform
