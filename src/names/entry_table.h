#pragma once
// The EntryTable of the name/address book and the notes file, and the lines of their files
// (.NAM, .NOT): each entry's lines numbered 1 to 17, line 1 always written and the others only
// when not blank. Nothing here draws or reads a key; the loader with its messages is
// names/entries_file.h.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/widgets.h"  // EntryKind

constexpr int kMaxEntries = 50;
constexpr int kEntryLines = 17;
constexpr int kEntryWidth = 65;
constexpr int32_t kLargestEntrySize = kEntryLines * (kEntryWidth + 3);  // 1156
constexpr int32_t kEntryTableBytes = kMaxEntries * kEntryLines * (kEntryWidth + 1);
static_assert(kLargestEntrySize == 1156 && kEntryTableBytes == 56100);

// The most the space estimate starts from. Every size added back is one that a load or a
// store counted, so the estimate stays within its start plus or minus a full table's
// sizes (50 x 1156 = 57,800): held this far below the 32-bit top, no sum can overflow.
constexpr int32_t kMostSpaceLeft = INT32_MAX - kMaxEntries * kLargestEntrySize;

// One entry's 17 lines, line 1 first; every line holds exactly 65 characters.
using EntryLines = std::array<std::string, kEntryLines>;

struct EntryTable {
  EntryKind kind = EntryKind::kNames;
  int16_t count = 0;               // 1..50 while the list is open
  int16_t current = 1, top = 1;    // the list's highlighted entry and window top
  bool changed = false;            // unsaved changes
  bool unusable = false;           // the load failed; the list is not shown
  int32_t spaceLeft = 0;           // bytes still free on the file's disk, by estimate
  std::vector<EntryLines> entries;  // the one block: 1..50 (index 0 unused) while reserved
  EntryLines editBuffer;
};
extern EntryTable entryTable;

std::string_view EntryExtension(EntryKind kind);  // ".NAM", ".NOT"
std::string_view EntryKindLabel(EntryKind kind);  // "NAME/ADDR", "NOTES"

std::string BlankEntryLine();  // 65 blanks
EntryLines BlankEntry();
bool IsBlankLine(std::string_view line);
bool IsBlankEntry(const EntryLines& lines);
// The sum over the non-blank lines of their length without trailing blanks, plus 3 each.
int32_t EntrySizeOf(const EntryLines& lines);
// The estimate for a disk with this many bytes free: a larger disk counts as the most.
int32_t SpaceLeftFor(int64_t freeBytes);
// A blank line 1 gets "(untitled entry)" from its second column on.
void ApplyUntitledRule(EntryLines& lines);

// The block of 50 entries, all blank, count 0; and its release.
void ReserveEntryBlock(EntryKind kind);
void ReleaseEntryBlock();

enum class EntriesFileCheck { kUsable, kIncompatibleFormat, kTooManyEntries };
struct EntriesParseResult {
  EntriesFileCheck check = EntriesFileCheck::kUsable;
  int line = 0;  // the file line (1-based) that made the file unusable
};
// Fills the reserved table from a file's lines, by the reading rules: " 1" begins an entry,
// another number sets that line of the entry begun last, the text after the number's one
// separator is cut to 65. No lines give one blank entry. The flags and cursor start afresh.
[[nodiscard]] EntriesParseResult ParseEntryLines(const std::vector<std::string>& lines);
// The file's lines for the whole table, in list order.
std::vector<std::string> EntryFileLines();

// The table operations of the list and the editor, on entryTable.current and count.
void ClearEntry();           // blanks entry `count`
int32_t EntrySize();         // of the current entry
void OpenGapAfterCurrent();  // count + 1; entries after current move one down
void RemoveCurrent();        // entries after current move one up; current and top follow
void SwapWithNeighbour(int step);  // -1 or +1, through the edit buffer
// The untitled rule on the edit buffer, then into the current entry; its size off spaceLeft.
void StoreEditBuffer();
