#include "calc/decimal_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "toolkit/widgets.h"

namespace {

// the results rely on about 19 significant digits: the x87 extended format or better
static_assert(std::numeric_limits<long double>::digits >= 64);

// halves[k] = 0.5 × 10^−(k − 1): the amount that rounds at the (k − 1)th decimal.
constexpr std::array<long double, 17> kHalves = [] {
  std::array<long double, 17> halves{};
  halves[1] = 0.5L;
  for (int k = 1; k < 16; ++k) halves[k + 1] = halves[k] / 10;
  return halves;
}();

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

size_t SkipSign(std::string_view text, size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// True when the whole text is a plain decimal number, so that the standard conversion is
// never given its other forms (hexadecimal, infinity, not-a-number).
bool IsDecimalNumber(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  at = SkipSign(text, at);
  const size_t integerEnd = SkipDigits(text, at);
  size_t end = integerEnd;
  size_t fractionDigits = 0;
  if (end < text.size() && text[end] == '.') {
    end = SkipDigits(text, integerEnd + 1);
    fractionDigits = end - integerEnd - 1;
  }
  if (integerEnd == at && fractionDigits == 0) return false;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    const size_t exponent = SkipSign(text, end + 1);
    end = SkipDigits(text, exponent);
    if (end == exponent) return false;
  }
  return end == text.size();
}

// The value in fixed-point notation with 20 decimals, without the zero before the point.
std::string FixedText(long double value) {
  const int size = std::snprintf(nullptr, 0, "%.20Lf", value);
  std::string text(size, '\0');
  std::snprintf(text.data(), size + 1, "%.20Lf", value);
  if (text.starts_with("-0.")) {
    text.erase(1, 1);
  } else if (text.starts_with("0.")) {
    text.erase(0, 1);
  }
  return text;
}

int PointPosition(const std::string& fixed) { return static_cast<int>(fixed.find('.')) + 1; }

// Trailing zeros of the fraction go, and the point with them when no decimal is left.
void DropTrailingZeros(std::string& text, int point) {
  for (int i = kDecimalFieldWidth; i >= point + 1 && text[i - 1] == '0'; --i) {
    text[i - 1] = ' ';
    if (text[i - 2] == '.') text[i - 2] = ' ';
  }
  if (text[kDecimalFieldWidth - 1] == '.') text[kDecimalFieldWidth - 1] = ' ';
  if (text[0] == ' ') text[0] = '0';
  if (text[0] == '.' && text[1] == ' ') text[0] = '0';
  if (text[0] == '-' && text[1] == ' ') text[0] = '0';  // a negative amount shown as zero
}

}  // namespace

std::optional<long double> ParseDecimal(std::string_view text) {
  if (!IsDecimalNumber(text)) return std::nullopt;
  const std::string copy(text);
  const long double value = std::strtold(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatResult(long double value, int decimals) {
  const std::string tooLarge = PadRight("**", kDecimalFieldWidth);
  if (!std::isfinite(value)) return tooLarge;
  if (value == 0) value = 0;  // never a negative zero
  std::string fixed = FixedText(value);
  int point = PointPosition(fixed);
  if (point > kDecimalFieldWidth + 1) return tooLarge;
  const int room = std::max(kDecimalFieldWidth - point, 0);
  const long double half = kHalves[std::min(decimals, room) + 1];
  fixed = FixedText(value >= 0 ? value + half : value - half);
  point = PointPosition(fixed);
  if (point > kDecimalFieldWidth + 1) return tooLarge;
  std::string text(kDecimalFieldWidth, '0');
  for (int i = 1; i <= kDecimalFieldWidth; ++i) {
    if (i <= static_cast<int>(fixed.size()) && i <= point + decimals) text[i - 1] = fixed[i - 1];
  }
  DropTrailingZeros(text, point);
  return text;
}
