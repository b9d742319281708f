#pragma once
// What the fuzz targets share: the text reader's lines and a check that stops the run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A broken invariant ends the run where it broke, under libFuzzer and the replay alike.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The file's lines as the text reader gives them: CR LF or a bare LF, a Ctrl+Z ends the
// file, and blank lines at its end are no lines.
inline std::vector<std::string> SplitLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    if (data[i] == '\n') {
      if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
      lines.emplace_back();
    } else {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string::npos)
    lines.pop_back();
  return lines;
}

}  // namespace fuzz
