#pragma once
// The one reader of the program's text-file lines (CTRL.CAL, HELP.CAL, MACRO.CAL, the data
// files): fields from left to right, numbers after any blanks, texts of a fixed length.

#include <cstddef>
#include <string_view>

class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : line_(line) {}

  // A decimal number after blanks or tabs, with an optional sign, ended by a blank, a tab or
  // the end of the line, and inside low..high. The end of the line is no number.
  [[nodiscard]] bool Number(int low, int high, int& value);
  // Steps over one character, a separator; false when the line has already ended.
  bool Skip();
  // Up to n characters, fewer when the line ends first.
  std::string_view Text(size_t n);
  bool AtEnd() const { return at_ >= line_.size(); }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// A whole text read as one number: blanks before it, nothing after its digits.
[[nodiscard]] bool WholeNumber(std::string_view text, int low, int high, int& value);
