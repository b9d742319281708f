// Reads HELP.CAL lines into the help tables and picks the lines of one panel.

#include "scripts/help_entries.h"

#include "calendar/field_reader.h"
#include "toolkit/widgets.h"

namespace {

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
  entry.screenCode = std::string(reader.Text(4));
  if (!ReadNumbers(reader, entry)) return HelpLineError::kInvalidFormat;
  reader.Skip();  // the separator
  if (entry.actionCode == kHelpHeader) {
    if (tables.headerCount >= kMaxHelpHeaders) return HelpLineError::kTooManyHeaders;
    std::string& header = tables.headers[tables.headerCount++];
    header = std::string(reader.Text(kHelpHeaderWidth));
    ArrowGlyphs(header);
    // the next line takes this slot and keeps the header
    entry.header = static_cast<uint8_t>(tables.headerCount);
    --tables.entryCount;
    return HelpLineError::kNone;
  }
  entry.text = std::string(reader.Text(kHelpTextWidth));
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
