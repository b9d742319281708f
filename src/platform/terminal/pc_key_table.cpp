#include "platform/terminal/pc_key_table.h"

#include <iterator>

namespace platform::terminal {

namespace {

struct PcKeyRow {
  KeyStroke plain, shift, ctrl, alt;
};

constexpr KeyStroke Code(uint8_t code) { return KeyStroke{0, code}; }
constexpr KeyStroke Char(uint8_t ch) { return KeyStroke{ch, 0}; }
constexpr PcKeyRow FunctionRow(int n) {  // F1-F10
  return {Code(59 + n - 1), Code(84 + n - 1), Code(94 + n - 1), Code(104 + n - 1)};
}

// In TermKey order.
constexpr PcKeyRow kRows[] = {
    {Code(72), Code(72), Code(141), Code(152)},  // Up
    {Code(80), Code(80), Code(145), Code(160)},  // Down
    {Code(77), Code(77), Code(116), Code(157)},  // Right
    {Code(75), Code(75), Code(115), Code(155)},  // Left
    {Code(71), Code(71), Code(119), Code(151)},  // Home
    {Code(79), Code(79), Code(117), Code(159)},  // End
    {Code(82), Code(82), Code(146), Code(162)},  // Insert
    {Code(83), Code(83), Code(147), Code(163)},  // Delete
    {Code(73), Code(73), Code(132), Code(153)},  // PgUp
    {Code(81), Code(81), Code(118), Code(161)},  // PgDn
    {Code(76), Code(76), Code(143), Code(76)},   // the keypad's centre key
    FunctionRow(1), FunctionRow(2), FunctionRow(3), FunctionRow(4), FunctionRow(5),
    FunctionRow(6), FunctionRow(7), FunctionRow(8), FunctionRow(9), FunctionRow(10),
    {Code(133), Code(135), Code(137), Code(139)},  // F11
    {Code(134), Code(136), Code(138), Code(140)},  // F12
    {Char(9), Code(15), Code(148), Code(165)},     // Tab
    {Char(13), Char(13), Char(10), Code(28)},      // Enter
    {Char(27), Char(27), Char(27), Code(1)},       // Escape
    {Char(8), Char(8), Char(127), Code(14)},       // Backspace
};
static_assert(std::size(kRows) == static_cast<int>(TermKey::kBackspace) + 1);

}  // namespace

KeyStroke PcKeyOf(TermKey key, uint8_t modifiers) {
  const PcKeyRow& row = kRows[static_cast<int>(key)];
  if (modifiers & (kModAlt | kModMeta)) return row.alt;
  if (modifiers & kModCtrl) return row.ctrl;
  if (modifiers & kModShift) return row.shift;
  return row.plain;
}

}  // namespace platform::terminal
