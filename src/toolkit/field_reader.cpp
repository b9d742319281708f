#include "toolkit/field_reader.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Past this the digits only tell that the number lies outside every field's range.
constexpr long kMagnitudeCap = 1000000;

}  // namespace

bool FieldReader::Number(int low, int high, int& value) {
  while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
  bool negative = false;
  if (at_ < line_.size() && (line_[at_] == '+' || line_[at_] == '-')) negative = line_[at_++] == '-';
  const size_t digits = at_;
  long magnitude = 0;
  for (; at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9'; ++at_)
    if (magnitude < kMagnitudeCap) magnitude = magnitude * 10 + (line_[at_] - '0');
  if (at_ == digits || (at_ < line_.size() && !IsBlank(line_[at_]))) return false;
  const long number = negative ? -magnitude : magnitude;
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
