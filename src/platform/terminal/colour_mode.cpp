#include "platform/terminal/colour_mode.h"

namespace platform::terminal {

namespace {

// Terminals whose terminfo entries have no colours at all.
bool IsColourless(std::string_view term) {
  if (term.empty() || term == "dumb") return true;
  if (term.ends_with("-m") || term.ends_with("-mono")) return true;
  return term.starts_with("vt") && term.find("color") == std::string_view::npos;
}

bool HasOnlyEightColours(std::string_view term) {
  return term.starts_with("linux") || term.starts_with("cons") || term.starts_with("ansi") ||
         term.ends_with("-8color");
}

constexpr Rgb kVga[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The cube's six levels are 0, 95, 135, 175, 215 and 255.
int CubeLevel(int value) {
  if (value < 48) return 0;
  if (value < 115) return 1;
  return (value - 35) / 40;
}

void AppendNumber(std::string& out, int n) {
  out += ';';
  out += std::to_string(n);
}

void AppendColour(std::string& out, int pc, bool background, ColourMode mode) {
  const int base = background ? 40 : 30;
  switch (mode) {
    case ColourMode::kTrueColour: {
      const Rgb c = VgaRgb(pc);
      AppendNumber(out, base + 8);
      AppendNumber(out, 2);
      AppendNumber(out, c.r);
      AppendNumber(out, c.g);
      AppendNumber(out, c.b);
      break;
    }
    case ColourMode::k256Colours:
      AppendNumber(out, base + 8);
      AppendNumber(out, 5);
      AppendNumber(out, CubeColourOf(pc));
      break;
    case ColourMode::kSixteenColours:
      AppendNumber(out, (pc & 8) ? base + 60 + AnsiColourOf(pc & 7) : base + AnsiColourOf(pc));
      break;
    default: AppendNumber(out, base + AnsiColourOf(pc & 7)); break;
  }
}

// Without colours: a lit background shows reversed, a bright foreground bold, and text in
// its own background colour stays invisible.
void AppendMonochromePen(std::string& params, const Pen& to) {
  const int fg = to.fg & 0x0F;
  params += ";0";
  if (fg & 8) params += ";1";
  if (to.bg != 0) params += ";7";
  if (fg == to.bg) params += ";8";
  if (to.fg & 0x80) params += ";5";
}

}  // namespace

ColourMode ChooseColourMode(std::string_view term, std::string_view colorterm, bool noColor) {
  if (noColor || IsColourless(term)) return ColourMode::kMonochrome;
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::kTrueColour;
  if (term.find("256color") != std::string_view::npos) return ColourMode::k256Colours;
  if (HasOnlyEightColours(term)) return ColourMode::kEightColours;
  return ColourMode::kSixteenColours;
}

Rgb VgaRgb(int pc) { return kVga[pc & 0x0F]; }

int CubeColourOf(int pc) {
  const Rgb c = VgaRgb(pc);
  return 16 + 36 * CubeLevel(c.r) + 6 * CubeLevel(c.g) + CubeLevel(c.b);
}

void AppendPenChange(std::string& out, const Pen* from, const Pen& to, ColourMode mode) {
  std::string params;
  if (mode == ColourMode::kMonochrome) {
    AppendMonochromePen(params, to);
  } else {
    if (from == nullptr) params += ";0";
    const int fg = to.fg & 0x0F;
    const bool blink = (to.fg & 0x80) != 0;
    if (mode == ColourMode::kEightColours && (from == nullptr || ((from->fg ^ to.fg) & 8)))
      params += (fg & 8) ? ";1" : (from == nullptr ? "" : ";22");
    const int hue = mode == ColourMode::kEightColours ? 7 : 15;  // bold carries the rest
    if (from == nullptr || ((from->fg ^ to.fg) & hue)) AppendColour(params, fg, false, mode);
    if (from == nullptr || from->bg != to.bg) AppendColour(params, to.bg & 7, true, mode);
    // SGR 5 everywhere: the Linux console keeps it as the PC's blink bit, which its frame
    // buffer shows as a bright background, as the PC does with blinking switched off
    if (from == nullptr ? blink : ((from->fg & 0x80) != 0) != blink) params += blink ? ";5" : ";25";
  }
  if (params.empty()) return;
  out += "\x1b[";
  out.append(params, 1);
  out += 'm';
}

}  // namespace platform::terminal
