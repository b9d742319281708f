#pragma once
// The PC character set (code page 437) and Unicode. Every byte is a glyph, the control range
// included (0x01 is a smiling face, 0x7F a house), and 0x00 shows as a blank. The terminal
// shows the screen through it; the file services turn host names (UTF-8) into DOS names
// (CP437) and back with it.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

char32_t Cp437ToUnicode(uint8_t ch);
// The byte 0x80-0xFF whose glyph is this code point; -1 when the PC has none.
int UnicodeToCp437(char32_t codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);

// A text in CP437 as UTF-8: the bytes below 0x80 stay as they are.
std::string Utf8OfCp437(std::string_view text);
// A UTF-8 text in CP437: a character the PC lacks, and each byte that is not UTF-8, becomes
// the stand-in.
std::string Cp437OfUtf8(std::string_view text, char standIn);

// The capital of a CP437 letter, the accented ones with a capital on the PC included
// (0x84 ä to 0x8E Ä, 0x82 é to 0x90 É); any other byte stays.
char UpperCp437(char c);

}  // namespace platform
