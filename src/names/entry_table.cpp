#include "names/entry_table.h"

#include <algorithm>

#include "calendar/field_reader.h"
#include "platform/program_state.h"

EntryTable entryTable;
VESPRA_STATE(entryTable);

namespace {

constexpr std::string_view kUntitled = "(untitled entry)";
constexpr int kUntitledColumn = 2;

EntryTable& t = entryTable;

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
  t = EntryTable{};
  t.kind = kind;
  t.entries.assign(kMaxEntries + 1, BlankEntry());
  t.editBuffer = BlankEntry();
}

void ReleaseEntryBlock() {
  t.entries.clear();
  t.entries.shrink_to_fit();
  t.count = 0;
}

EntriesParseResult ParseEntryLines(const std::vector<std::string>& lines) {
  if (t.entries.empty()) ReserveEntryBlock(t.kind);
  t.count = 0;
  t.current = t.top = 1;
  t.changed = t.unusable = false;
  EntriesParseResult result;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsBlankText(lines[i])) continue;  // line ends between records, as the number read skips them
    FieldReader in(lines[i]);
    int number = 0;
    // a line before any entry has begun has no place to go
    const bool readable = in.Number(1, kEntryLines, number) && !HoldsForeignBytes(lines[i]) &&
                          (number == 1 || t.count > 0);
    if (!readable) {
      result = {EntriesFileCheck::kIncompatibleFormat, static_cast<int>(i + 1)};
      break;
    }
    if (number == 1) {
      if (t.count == kMaxEntries) {
        result = {EntriesFileCheck::kTooManyEntries, static_cast<int>(i + 1)};
        break;
      }
      ++t.count;
      ClearEntry();
    }
    in.Skip();
    std::string& line = t.entries[t.count][number - 1];
    line = in.Text(kEntryWidth);
    line.resize(kEntryWidth, ' ');
  }
  if (result.check != EntriesFileCheck::kUsable) {
    t.unusable = true;
    return result;
  }
  if (t.count == 0) {
    t.count = 1;
    ClearEntry();
  }
  return result;
}

std::vector<std::string> EntryFileLines() {
  std::vector<std::string> out;
  for (int entry = 1; entry <= t.count; ++entry) {
    for (int number = 1; number <= kEntryLines; ++number) {
      const std::string& line = t.entries[entry][number - 1];
      const size_t last = line.find_last_not_of(' ');
      if (number != 1 && last == std::string::npos) continue;
      const std::string text = last == std::string::npos ? "" : line.substr(0, last + 1);
      out.push_back(PadLeft(std::to_string(number), 2) + " " + text);
    }
  }
  return out;
}

void ClearEntry() { t.entries[t.count] = BlankEntry(); }

int32_t EntrySize() { return EntrySizeOf(t.entries[t.current]); }

void OpenGapAfterCurrent() {
  ++t.count;
  for (int entry = t.count - 1; entry > t.current; --entry) t.entries[entry + 1] = t.entries[entry];
  t.entries[t.current + 1] = BlankEntry();
}

void RemoveCurrent() {
  for (int entry = t.current; entry < t.count; ++entry) t.entries[entry] = t.entries[entry + 1];
  t.entries[t.count] = BlankEntry();
  --t.count;
  if (t.current > t.count) --t.current;
  if (t.current < t.top) --t.top;
}

void SwapWithNeighbour(int step) {
  const int other = t.current + step;
  t.editBuffer = t.entries[t.current];
  t.entries[t.current] = t.entries[other];
  t.entries[other] = t.editBuffer;
}

void StoreEditBuffer() {
  ApplyUntitledRule(t.editBuffer);
  t.entries[t.current] = t.editBuffer;
  t.spaceLeft -= EntrySize();
}
