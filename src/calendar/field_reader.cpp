#include "calendar/field_reader.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Past this the digits only tell that the number lies outside every int range.
constexpr long long kMagnitudeCap = 10000000000LL;

}  // namespace

bool FieldReader::Number(int low, int high, int& value) {
  while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
  bool negative = false;
  if (at_ < line_.size() && (line_[at_] == '+' || line_[at_] == '-')) negative = line_[at_++] == '-';
  const size_t digits = at_;
  long long magnitude = 0;
  for (; at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9'; ++at_)
    magnitude = std::min(magnitude * 10 + (line_[at_] - '0'), kMagnitudeCap);
  if (at_ == digits || (at_ < line_.size() && !IsBlank(line_[at_]))) return false;
  const long long number = negative ? -magnitude : magnitude;
  if (number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

bool FieldReader::Skip() {
  if (AtEnd()) return false;
  ++at_;
  return true;
}

std::string_view FieldReader::Text(size_t n) {
  const std::string_view text = line_.substr(at_, n);
  at_ += text.size();
  return text;
}

bool WholeNumber(std::string_view text, int low, int high, int& value) {
  FieldReader reader(text);
  return reader.Number(low, high, value) && reader.AtEnd();
}
