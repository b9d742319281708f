#include "lib/line_uid.h"

#include <cstdint>
#include <cstdio>

std::string LineUid(const std::string& line, int repeat) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(text) + (repeat > 1 ? "-" + std::to_string(repeat) : "") + "@vespra";
}
