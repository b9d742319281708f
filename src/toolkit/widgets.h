#pragma once
// Small shared operations: text padding and case, substring search, number texts, key tests
// and key-to-cursor mappings, the grid cursor, switches and indicators.

#include <cstdint>
#include <string>
#include <string_view>

std::string TrimRight(std::string_view text);
std::string PadRight(std::string_view text, int n);
void UpperCase(std::string& text);
void ArrowGlyphs(std::string& text);
