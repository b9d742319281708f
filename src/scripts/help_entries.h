#pragma once
// HELP.CAL's entries and headers, and the list of one panel chosen from them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int kMaxHelpEntries = 180;
constexpr int kMaxHelpHeaders = 60;
constexpr int kMaxHelpListed = 20;
constexpr int kHelpTextWidth = 42;
constexpr int kHelpHeaderWidth = 25;
constexpr int kHelpMemory = 14200;  // what the tables and the read buffer need together

// actionCode values with a meaning of their own.
constexpr int16_t kHelpHeader = 777;
constexpr int16_t kHelpLink = 555;
constexpr int16_t kHelpSubList = 222;
constexpr int16_t kHelpTextOnly = 999;

struct HelpEntry {
  std::string screenCode;  // up to 4 characters
  uint8_t group = 0;
  uint8_t mask = 0;
  int16_t actionCode = 0;
  int16_t actionArg = 0;
  std::string text;    // up to 42 characters, arrows already turned into their glyphs
  uint8_t header = 0;  // number of the header line directly before it; 0 for none
};

struct HelpTables {
  std::array<HelpEntry, kMaxHelpEntries> entries{};  // entry n at index n - 1
  std::array<std::string, kMaxHelpHeaders> headers{};
  int entryCount = 0;
  int headerCount = 0;
};

enum class HelpLineError { kNone, kTooManyEntries, kInvalidFormat, kTooManyHeaders };

// Adds one line of the file to the tables. An invalid format is reported with the entry
// count, which names the line's entry.
[[nodiscard]] HelpLineError ParseHelpLine(std::string_view line, HelpTables& tables);

// The lines of one panel: entry numbers in file order, the selectable ones (all but the
// text-only lines) counted apart.
struct HelpList {
  std::array<int16_t, kMaxHelpListed> entries{};
  int listed = 0;
  int selectable = 0;
  int level = 1;
};

// The list of a group: level 1 for groups up to 50 (taken as a signed byte), which belong
// to their screen code; level 2 for the sub-lists, found by group alone. A link line lets
// the screen's later entries of the linked group join in. Lines past 20 are left out.
HelpList BuildHelpList(const HelpTables& tables, std::string_view screenCode, uint8_t group);

// A line is available when its mask is 0 or shares a bit with the panel's mask.
inline bool HelpLineAvailable(const HelpEntry& entry, uint8_t helpMask) {
  return entry.mask == 0 || (entry.mask & helpMask) != 0;
}
