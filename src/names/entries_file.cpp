#include "names/entries_file.h"

#include <string>
#include <vector>

#include "files/current_file.h"
#include "files/file_selection.h"
#include "files/loaded_file.h"
#include "files/save_dialog.h"
#include "files/update_log.h"
#include "platform/dos_files.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"

namespace {

constexpr int kInvalidNumericFormat = 106;  // the runtime's result for a field that is no number

void ShowLoadingLine() {
  GotoXY(1, 7);
  WriteText("  Loading " + std::string(EntryKindLabel(entryTable.kind)) + " file from " + ShownFileName());
  NewLine();
  Pause(300);
}

void ReportRefusal(EntriesFileCheck check) {
  if (check == EntriesFileCheck::kTooManyEntries) {
    MessageLine("   Too many " + std::string(EntryKindLabel(entryTable.kind)) + " records.");
    ReportUnusableFile();
    return;
  }
  messages.lastIoResult = kInvalidNumericFormat;
  ReportIncompatibleFile();
}

}  // namespace

bool ReserveEntryTable(EntryKind kind) {
  bool enough = true;
  HasFreeMemory(enough, kEntryTableBytes);
  if (!enough) {
    ReportNoMemory();
    return false;
  }
  ReserveEntryBlock(kind);
  fileSelection.mask = "*";
  return true;
}

void ReleaseEntryTable() {
  ReleaseEntryBlock();
  ReleaseDataFile();
}

bool LoadEntries() {
  entryTable.changed = false;
  updateLog = UpdateLog{};
  entryTable.unusable = false;
  messages.unusableFile = false;
  std::vector<std::string> lines;
  const int read = ReadDataFile(currentFile.fullPath, lines, platform::TextKind::kEntries);
  const bool cut = read == platform::kDosInvalidData;  // a file larger than any entries file
  messages.lastIoResult = static_cast<int16_t>(cut ? platform::kDosOk : read);
  if (messages.lastIoResult != platform::kDosOk)
    ReportReadFailure(messages.lastIoResult, currentFile.fullPath);
  ShowLoadingLine();
  EntriesParseResult result = ParseEntryLines(lines);
  // the lines of a cut file never make a table: the bound fell inside a line or an entry
  if (cut && result.check == EntriesFileCheck::kUsable) {
    result = {EntriesFileCheck::kIncompatibleFormat, static_cast<int>(lines.size())};
    entryTable.unusable = true;
  }
  if (result.check != EntriesFileCheck::kUsable) ReportRefusal(result.check);
  return result.check == EntriesFileCheck::kUsable;
}

void SaveEntries() {
  SaveDialog();
  if (messages.choice == 3) return;
  if (messages.choice == 1) {
    for (const std::string& line : EntryFileLines()) WriteSavedLine(line);
    CloseSavedFile();
  }
  entryTable.changed = false;
}
