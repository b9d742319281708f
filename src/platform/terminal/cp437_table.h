#pragma once
// The PC character set shown on a Unicode terminal: every byte is a glyph, the control
// range included (0x01 is a smiling face, 0x7F a house), and 0x00 shows as a blank.

#include <cstdint>
#include <string>

namespace platform::terminal {

char32_t Cp437ToUnicode(uint8_t ch);
// The byte 0x80-0xFF whose glyph is this code point; -1 when the PC has none.
int UnicodeToCp437(char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform::terminal
