#pragma once
// The 36 event categories: a one-character symbol (a CP437 byte) and a name.

#include <string_view>

constexpr int kCategoryCount = 36;
constexpr int kPesterCategory = 16;  // "P": always today

constexpr bool IsCategory(int code) { return code >= 1 && code <= kCategoryCount; }
// "A  Appointment" padded to 30; "?" and blanks for a code outside the table.
std::string_view CategoryText(int code);
char CategorySymbol(int code);  // the first character of the text
