#include "names/entry_table.h"

#include <algorithm>

#include "calendar/field_reader.h"
#include "platform/program_state.h"

EntryTable entryTable;
VESPRA_STATE(entryTable);

namespace {

constexpr std::string_view kUntitled = "(untitled entry)";
constexpr int kUntitledColumn = 2;

// A CR inside a line is a line end of another system, and a NUL no text holds: a file with
// either is not a text file of entries, and keeping them would change it on the next save.
bool HoldsForeignBytes(std::string_view line) {
  return line.find('\r') != std::string_view::npos || line.find('\0') != std::string_view::npos;
}

bool IsBlankText(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string_view EntryExtension(EntryKind kind) { return kind == EntryKind::kNames ? ".NAM" : ".NOT"; }
std::string_view EntryKindLabel(EntryKind kind) {
  return kind == EntryKind::kNames ? "NAME/ADDR" : "NOTES";
}

std::string BlankEntryLine() { return std::string(kEntryWidth, ' '); }

EntryLines BlankEntry() {
  EntryLines lines;
  lines.fill(BlankEntryLine());
  return lines;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

bool IsBlankEntry(const EntryLines& lines) {
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return IsBlankLine(line); });
}

int32_t EntrySizeOf(const EntryLines& lines) {
  int32_t size = 0;
  for (const std::string& line : lines) {
    const size_t last = line.find_last_not_of(' ');
    if (last != std::string::npos) size += static_cast<int32_t>(last + 1) + 3;
  }
  return size;
}

int32_t SpaceLeftFor(int64_t freeBytes) {
  return static_cast<int32_t>(std::min<int64_t>(freeBytes, kMostSpaceLeft));
}

void ApplyUntitledRule(EntryLines& lines) {
  if (!IsBlankLine(lines[0])) return;
  lines[0].replace(kUntitledColumn - 1, kUntitled.size(), kUntitled);
}

void ReserveEntryBlock(EntryKind kind) {
  entryTable = EntryTable{};
  entryTable.kind = kind;
  entryTable.entries.assign(kMaxEntries + 1, BlankEntry());
  entryTable.editBuffer = BlankEntry();
}

void ReleaseEntryBlock() {
  entryTable.entries.clear();
  entryTable.entries.shrink_to_fit();
  entryTable.count = 0;
}

EntriesParseResult ParseEntryLines(const std::vector<std::string>& lines) {
  if (entryTable.entries.empty()) ReserveEntryBlock(entryTable.kind);
  entryTable.count = 0;
  entryTable.current = entryTable.top = 1;
  entryTable.changed = entryTable.unusable = false;
  EntriesParseResult result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsBlankText(lines[i])) continue;  // line ends between records, as the number read skips them
    FieldReader in(lines[i]);
    int number = 0;
    // a line before any entry has begun has no place to go
    const bool readable = in.Number(1, kEntryLines, number) && !HoldsForeignBytes(lines[i]) &&
                          (number == 1 || entryTable.count > 0);
    if (!readable) {
      result = {EntriesFileCheck::kIncompatibleFormat, static_cast<int>(i + 1)};
      break;
    }
    if (number == 1) {
      if (entryTable.count == kMaxEntries) {
        result = {EntriesFileCheck::kTooManyEntries, static_cast<int>(i + 1)};
        break;
      }
      ++entryTable.count;
      ClearEntry();
    }
    in.Skip();
    std::string& line = entryTable.entries[entryTable.count][number - 1];
    line = in.Text(kEntryWidth);
    line.resize(kEntryWidth, ' ');
  }
  if (result.check != EntriesFileCheck::kUsable) {
    entryTable.unusable = true;
    return result;
  }
  if (entryTable.count == 0) {
    entryTable.count = 1;
    ClearEntry();
  }
  return result;
}

std::vector<std::string> EntryFileLines() {
  std::vector<std::string> out;
  for (int entry = 1; entry <= entryTable.count; ++entry) {
    for (int number = 1; number <= kEntryLines; ++number) {
      const std::string& line = entryTable.entries[entry][number - 1];
      const size_t last = line.find_last_not_of(' ');
      if (number != 1 && last == std::string::npos) continue;
      const std::string text = last == std::string::npos ? "" : line.substr(0, last + 1);
      out.push_back(PadLeft(std::to_string(number), 2) + " " + text);
    }
  }
  return out;
}

void ClearEntry() { entryTable.entries[entryTable.count] = BlankEntry(); }

int32_t EntrySize() { return EntrySizeOf(entryTable.entries[entryTable.current]); }

void OpenGapAfterCurrent() {
  ++entryTable.count;
  for (int entry = entryTable.count - 1; entry > entryTable.current; --entry)
    entryTable.entries[entry + 1] = entryTable.entries[entry];
  entryTable.entries[entryTable.current + 1] = BlankEntry();
}

void RemoveCurrent() {
  for (int entry = entryTable.current; entry < entryTable.count; ++entry)
    entryTable.entries[entry] = entryTable.entries[entry + 1];
  entryTable.entries[entryTable.count] = BlankEntry();
  --entryTable.count;
  if (entryTable.current > entryTable.count) --entryTable.current;
  if (entryTable.current < entryTable.top) --entryTable.top;
}

void SwapWithNeighbour(int step) {
  const int other = entryTable.current + step;
  entryTable.editBuffer = entryTable.entries[entryTable.current];
  entryTable.entries[entryTable.current] = entryTable.entries[other];
  entryTable.entries[other] = entryTable.editBuffer;
}

void StoreEditBuffer() {
  ApplyUntitledRule(entryTable.editBuffer);
  entryTable.entries[entryTable.current] = entryTable.editBuffer;
  entryTable.spaceLeft -= EntrySize();
}
