#pragma once
// How the PC's sixteen colours reach the terminal: exact VGA colours, the 256-colour cube,
// the sixteen ANSI colours, eight colours with bold for the bright ones, or none at all.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::terminal {

enum class ColourMode : uint8_t { kMonochrome, kEightColours, kSixteenColours, k256Colours, kTrueColour };

// From TERM, COLORTERM and the NO_COLOR convention (set and not empty).
ColourMode ChooseColourMode(std::string_view term, std::string_view colorterm, bool noColor);

// A cell's colours: foreground 0-15 with the blink bit 128, background 0-7.
struct Pen {
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Pen&) const = default;
};

// Appends the SGR sequence that turns the terminal's pen from `from` into `to`; with
// `from` unknown (nullptr) the pen is reset and set whole.
void AppendPenChange(std::string& out, const Pen* from, const Pen& to, ColourMode mode);

// The PC colour number as an ANSI colour number (the red and blue bits trade places).
constexpr int AnsiColourOf(int pc) { return (pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

struct Rgb {
  uint8_t r, g, b;
};
Rgb VgaRgb(int pc);          // pc 0-15
int CubeColourOf(int pc);    // the nearest entry 16-231 of the 256-colour cube

}  // namespace platform::terminal
