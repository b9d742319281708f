#include "platform/cp437.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr char32_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t kHighGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kHouse = 0x2302;

// The letters of 0x80-0xFF that have a capital of their own on the PC, with it.
constexpr std::pair<uint8_t, uint8_t> kCapitals[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
    {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};

// The code point of the UTF-8 sequence at the start of `text` and its length; false when the
// bytes there are no well-formed sequence.
bool DecodeUtf8(std::string_view text, char32_t& codePoint, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > text.size()) return false;
  codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // no overlong form, no surrogate, nothing past the last code point
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
         !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

namespace {

// All 256 characters in one table, so that a lookup is one read of a byte's own entry.
constexpr std::array<char32_t, 256> MakeGlyphs() {
  std::array<char32_t, 256> glyphs{};
  for (int ch = 0; ch < 256; ++ch) {
    if (ch < 0x20) glyphs[ch] = kLowGlyphs[ch];
    else if (ch == 0x7F) glyphs[ch] = kHouse;
    else if (ch < 0x80) glyphs[ch] = static_cast<char32_t>(ch);
    else glyphs[ch] = kHighGlyphs[ch - 0x80];
  }
  return glyphs;
}
constexpr std::array<char32_t, 256> kGlyphs = MakeGlyphs();

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) { return kGlyphs[ch]; }

int UnicodeToCp437(char32_t codePoint) {
  for (int i = 0; i < 128; ++i)
    if (kHighGlyphs[i] == codePoint) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8OfCp437(std::string_view text) {
  std::string utf8;
  for (char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) utf8 += c;
    else AppendUtf8(utf8, Cp437ToUnicode(byte));
  }
  return utf8;
}

std::string Cp437OfUtf8(std::string_view text, char standIn) {
  std::string pc;
  while (!text.empty()) {
    char32_t codePoint = 0;
    size_t length = 1;
    if (!DecodeUtf8(text, codePoint, length)) {
      pc += standIn;
      text.remove_prefix(1);
      continue;
    }
    const int byte = codePoint < 0x80 ? static_cast<int>(codePoint) : UnicodeToCp437(codePoint);
    pc += byte < 0 ? standIn : static_cast<char>(byte);
    text.remove_prefix(length);
  }
  return pc;
}

char UpperCp437(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  for (const auto& [small, capital] : kCapitals)
    if (static_cast<uint8_t>(c) == small) return static_cast<char>(capital);
  return c;
}

}  // namespace platform
