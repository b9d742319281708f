// The names and notes loader and its writer: any file either is refused or gives a table of
// 1 to 50 entries of 17 lines of 65 characters, whose lines read back to the same table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "names/entry_table.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  if (ParseEntryLines(lines).check != EntriesFileCheck::kUsable) {
    Check(entryTable.unusable && entryTable.count <= kMaxEntries);
    return 0;
  }
  Check(entryTable.count >= 1 && entryTable.count <= kMaxEntries && !entryTable.unusable);
  for (int entry = 1; entry <= entryTable.count; ++entry) {
    for (const std::string& line : entryTable.entries[entry]) Check(line.size() == kEntryWidth);
    Check(EntrySizeOf(entryTable.entries[entry]) <= kLargestEntrySize);
  }
  const std::vector<EntryLines> table(entryTable.entries.begin() + 1,
                                      entryTable.entries.begin() + 1 + entryTable.count);
  const std::vector<std::string> written = EntryFileLines();
  Check(ParseEntryLines(written).check == EntriesFileCheck::kUsable);
  Check(static_cast<size_t>(entryTable.count) == table.size());
  for (int entry = 1; entry <= entryTable.count; ++entry) Check(entryTable.entries[entry] == table[entry - 1]);
  Check(EntryFileLines() == written);
  return 0;
}
