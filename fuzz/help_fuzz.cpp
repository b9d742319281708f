// HELP.CAL as the loader reads it, and the list of every panel its entries can open. The
// tables stay inside their limits, and a list holds the lines of its screen and group, in
// file order, with nothing of another screen and no link line among them.

#include <memory>
#include <set>
#include <utility>

#include "fuzz_input.h"
#include "scripts/help_entries.h"

using fuzz::Check;

namespace {

void CheckEntries(const HelpTables& tables) {
  Check(tables.entryCount >= 0 && tables.entryCount <= kMaxHelpEntries);
  Check(tables.headerCount >= 0 && tables.headerCount <= kMaxHelpHeaders);
  for (int i = 0; i < tables.headerCount; ++i)
    Check(tables.headers[i].size() <= static_cast<size_t>(kHelpHeaderWidth));
  for (int n = 1; n <= tables.entryCount; ++n) {
    const HelpEntry& entry = tables.entries[n - 1];
    Check(entry.screenCode.size() <= 4 && entry.text.size() <= static_cast<size_t>(kHelpTextWidth));
    Check(entry.header <= tables.headerCount);
  }
}

bool Belongs(const HelpEntry& entry, std::string_view screenCode, uint8_t group, int level,
             const std::set<uint8_t>& linked) {
  if (level == 2 && entry.group == group) return true;
  return entry.screenCode == screenCode && (entry.group == group || linked.count(entry.group));
}

void CheckList(const HelpTables& tables, std::string_view screenCode, uint8_t group) {
  const HelpList list = BuildHelpList(tables, screenCode, group);
  Check(list.level == (static_cast<int8_t>(group) <= 50 ? 1 : 2));
  Check(list.listed >= 0 && list.listed <= kMaxHelpListed);
  // every group a link line of this screen or group names; the link starts as group 0,
  // so a screen's group-0 lines join each of its lists
  std::set<uint8_t> linked = {0};
  for (int n = 1; n <= tables.entryCount; ++n) {
    const HelpEntry& entry = tables.entries[n - 1];
    if (entry.actionCode == kHelpLink && (entry.screenCode == screenCode || entry.group == group))
      linked.insert(static_cast<uint8_t>(entry.actionArg));
  }
  int selectable = 0, previous = 0;
  for (int k = 0; k < list.listed; ++k) {
    const int n = list.entries[k];
    Check(n > previous && n <= tables.entryCount);
    previous = n;
    const HelpEntry& entry = tables.entries[n - 1];
    Check(entry.actionCode != kHelpLink);
    Check(Belongs(entry, screenCode, group, list.level, linked));
    if (entry.actionCode != kHelpTextOnly) ++selectable;
  }
  Check(selectable == list.selectable);
  // a list with room left holds every line of its own screen and group
  if (list.listed == kMaxHelpListed) return;
  std::set<int> listed(list.entries.begin(), list.entries.begin() + list.listed);
  for (int n = 1; n <= tables.entryCount; ++n) {
    const HelpEntry& entry = tables.entries[n - 1];
    if (entry.actionCode == kHelpLink) continue;
    const bool own = entry.group == group && (list.level == 2 || entry.screenCode == screenCode);
    if (own) Check(listed.count(n) == 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  const auto tables = std::make_unique<HelpTables>();
  HelpLineError error = HelpLineError::kNone;
  for (const std::string& line : lines)
    if ((error = ParseHelpLine(line, *tables)) != HelpLineError::kNone) break;
  CheckEntries(*tables);
  if (error != HelpLineError::kNone) return 0;  // the program stops here
  std::set<std::pair<std::string, uint8_t>> panels;
  for (int n = 1; n <= tables->entryCount; ++n) {
    const HelpEntry& entry = tables->entries[n - 1];
    panels.insert({entry.screenCode, entry.group});
    if (entry.actionCode == kHelpSubList)
      panels.insert({entry.screenCode, static_cast<uint8_t>(entry.actionArg)});
  }
  panels.insert({"MAIN", 1});
  for (const auto& [screenCode, group] : panels) CheckList(*tables, screenCode, group);
  return 0;
}
