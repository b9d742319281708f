#pragma once
// The decimal calculator's numbers: operands read from their typed text, results formatted
// to the chosen decimals in 16 characters. All arithmetic is in extended precision.

#include <optional>
#include <string>
#include <string_view>

constexpr int kDecimalFieldWidth = 16;

// A cleaned operand text (no commas, no trailing blanks) as a number: leading blanks, a
// sign, digits with an optional point and fraction, an optional exponent; nothing else.
std::optional<long double> ParseDecimal(std::string_view text);

// The value rounded half away from zero to the decimals shown, in 16 characters: as many
// decimals as fit up to the given number, no trailing zeros, no zero before the point, and
// "**" when the integer part does not fit.
std::string FormatResult(long double value, int decimals);
