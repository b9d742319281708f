// Reads HELP.CAL lines into the help tables and picks the lines of one panel.

#include "scripts/help_entries.h"

#include "toolkit/widgets.h"

namespace {

// Reads the fields of one line from left to right, the way text-file reads take them.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : line_(line) {}

  // Up to n characters, fewer when the line ends first.
  std::string Text(size_t n) {
    const std::string_view text = line_.substr(position_, n);
    position_ += text.size();
    return std::string(text);
  }

  void SkipCharacter() {
    if (position_ < line_.size()) ++position_;
  }

  // A decimal number after blanks or tabs, ended by a blank, a tab or the end of the line.
  // A number must stand on its own line: the end of the line is no number.
  bool Number(int low, int high, int& value) {
    while (position_ < line_.size() && IsSpace(line_[position_])) ++position_;
    bool negative = false;
    if (position_ < line_.size() && (line_[position_] == '+' || line_[position_] == '-'))
      negative = line_[position_++] == '-';
    const size_t digits = position_;
    long magnitude = 0;
    for (; position_ < line_.size() && line_[position_] >= '0' && line_[position_] <= '9';
         ++position_)
      if (magnitude <= 100000) magnitude = magnitude * 10 + (line_[position_] - '0');
    if (position_ == digits) return false;
    if (position_ < line_.size() && !IsSpace(line_[position_])) return false;
    const long number = negative ? -magnitude : magnitude;
    if (number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t'; }

  std::string_view line_;
  size_t position_ = 0;
};

bool ReadNumbers(FieldReader& reader, HelpEntry& entry) {
  int group, mask, actionCode, actionArg;
  if (!reader.Number(0, 255, group) || !reader.Number(0, 255, mask) ||
      !reader.Number(-32768, 32767, actionCode) || !reader.Number(-32768, 32767, actionArg))
    return false;
  entry.group = static_cast<uint8_t>(group);
  entry.mask = static_cast<uint8_t>(mask);
  entry.actionCode = static_cast<int16_t>(actionCode);
  entry.actionArg = static_cast<int16_t>(actionArg);
  return true;
}

}  // namespace

HelpLineError ParseHelpLine(std::string_view line, HelpTables& tables) {
  if (tables.entryCount >= kMaxHelpEntries) return HelpLineError::kTooManyEntries;
  HelpEntry& entry = tables.entries[tables.entryCount++];
  FieldReader reader(line);
  entry.screenCode = reader.Text(4);
  if (!ReadNumbers(reader, entry)) return HelpLineError::kInvalidFormat;
  reader.SkipCharacter();  // the separator
  if (entry.actionCode == kHelpHeader) {
    if (tables.headerCount >= kMaxHelpHeaders) return HelpLineError::kTooManyHeaders;
    std::string& header = tables.headers[tables.headerCount++];
    header = reader.Text(kHelpHeaderWidth);
    ArrowGlyphs(header);
    // the next line takes this slot and keeps the header
    entry.header = static_cast<uint8_t>(tables.headerCount);
    --tables.entryCount;
    return HelpLineError::kNone;
  }
  entry.text = reader.Text(kHelpTextWidth);
  ArrowGlyphs(entry.text);
  return HelpLineError::kNone;
}

HelpList BuildHelpList(const HelpTables& tables, std::string_view screenCode, uint8_t group) {
  HelpList list;
  list.level = static_cast<int8_t>(group) <= 50 ? 1 : 2;
  uint8_t link = 0;
  for (int n = 1; n <= tables.entryCount; ++n) {
    const HelpEntry& entry = tables.entries[n - 1];
    const bool belongs =
        (entry.screenCode == screenCode && (entry.group == group || entry.group == link)) ||
        (list.level == 2 && entry.group == group);
    if (!belongs) continue;
    if (entry.actionCode == kHelpLink) {
      link = static_cast<uint8_t>(entry.actionArg);
      continue;
    }
    if (list.listed == kMaxHelpListed) continue;
    list.entries[list.listed++] = static_cast<int16_t>(n);
    if (entry.actionCode != kHelpTextOnly) ++list.selectable;
  }
  return list;
}
