#include "files/file_lists.h"

#include <functional>

#include "calendar/date_texts.h"
#include "files/current_file.h"
#include "files/file_messages.h"
#include "files/file_selection.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/list_cursor.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

constexpr int16_t kListRows = 15;
constexpr int kFirstListRow = 5;
constexpr size_t kMaxFiles = 50;
constexpr int kTitleColumn = 15;
constexpr size_t kTitleWidth = platform::kColumns - kTitleColumn + 1;  // up to the row's end

struct ListScreen {
  const char* tag;
  std::string title;
  int maximum;
  int16_t count;
  std::function<void(int16_t entry)> writeEntry;
  int16_t current = 1, top = 1;
  int16_t marked = 0;  // the entry that was current on entry; its number blinks
};

// The entry that stands for the current field becomes current, on the window's last row
// when it lies below the first window.
void MarkCurrent(ListScreen& list, int16_t index) {
  list.current = list.marked = index;
  if (index > kListRows) list.top = static_cast<int16_t>(index - (kListRows - 1));
}

void DrawList(const ListScreen& list) {
  Normal();
  ScreenTag(list.tag);
  Title();
  WriteAt(kTitleColumn, 2, list.title);
  for (int16_t row = 0; row < kListRows; ++row) {
    const int16_t entry = static_cast<int16_t>(list.top + row);
    GotoXY(3, kFirstListRow + row);
    if (entry <= list.count) {
      if (entry == list.marked) SetTextColour(kYellow + kBlink);
      else Title();
      WriteText(RightAligned(entry, 3) + "  ");
      if (entry == list.current) Selected();
      else Normal();
      list.writeEntry(entry);
    }
    Normal();
    ClearEol();
  }
  GotoXY(2, kFirstListRow);
  DrawScrollBar(kListRows, list.current, 0, list.count);
  GotoXY(15, 21);
  MoreIndicator(list.top + kListRows - 1, list.count);
  EntryCounter(list.current, list.count, list.maximum);
  Normal();
}

void RunListScreen(ListScreen& list) {
  do {
    DrawList(list);
    ReadInput();
    ApplyListKey(list.current, list.top, kListRows, 1, list.count);
  } while (lastKey.ch != key::kEscape && lastKey.ch != key::kEnter && lastKey.code != key::kF10);
}

void WriteDirectoryEntry(const std::string& directory) {
  WriteText(" " + directory + " ");
  if (directory == "\\") {
    Normal();
    WriteText(" (root directory)");
  }
}

void WriteFileEntry(const platform::DosDirEntry& file) {
  const platform::PackedDateTime when = platform::UnpackDateTime(file.time);
  const std::string day = (when.day < 10 ? "0" : "") + std::to_string(when.day);
  WriteText(" " + PadRight(file.name, 15) + std::string(MonthAbbrev(when.month)) + " " + day +
            " " + std::to_string(when.year) + "  " + TimeText(when.hour, when.minute).longForm +
            " ");
}

// The files of the directory field, at most 50: past that the last place takes the last one.
int ListFiles(std::vector<platform::DosDirEntry>& files) {
  platform::DosSearch search;
  const int result = platform::FindFirst(
      currentFile.drive + currentFile.directory + "*" + currentFile.extension,
      platform::kAttrAnyFile, search);
  for (int r = result; r == platform::kDosOk; r = platform::FindNext(search)) {
    if (files.size() == kMaxFiles) files.pop_back();
    files.push_back(search.found);
  }
  return result;
}

}  // namespace

void ChooseDirectory() {
  FileSelectionState& s = fileSelection;
  BuildSelectedFile();
  RunScreenScript("btdirscr");
  if (s.directoriesFor != s.drive[0]) {
    GotoXY(20, 12);
    s.directoryList = SearchDirectories(s.drive + ":", s.mask, s.extension);
    ClearLineFrom(20, 12);
    s.directoriesFor = s.drive[0];
  }
  const std::vector<std::string>& directories = s.directoryList.directories;
  ListScreen list{"DIRL",
                  "DIRECTORIES ON DRIVE \"" + s.drive + "\" CONTAINING \"" + s.mask + s.extension +
                      "\" Files",
                  static_cast<int>(kMaxDirectories), static_cast<int16_t>(directories.size()),
                  [&](int16_t entry) { WriteDirectoryEntry(directories[entry - 1]); }};
  for (size_t i = 0; i < directories.size(); ++i)
    if (platform::SameDosName(directories[i], currentFile.directory)) {
      MarkCurrent(list, static_cast<int16_t>(i + 1));
      break;
    }
  std::string chosen;
  if (directories.empty()) {
    if (s.directoryList.driveReady) chosen = "-None-";
    else s.message = FileMessage(kDriveNotReady);
    MiddleBeep();
    s.directoriesFor = '?';
  } else {
    RunListScreen(list);
    chosen = directories[list.current - 1];
  }
  if (!s.directoryList.driveReady || lastKey.ch == key::kEscape) return;
  // the whole path: a folder's name may hold a full stop
  s.directory = PadRight(chosen, kDirectoryWidth);
  ClearAndForget();
  s.option = 4;
}

void ChooseFile() {
  FileSelectionState& s = fileSelection;
  BuildSelectedFile();
  RunScreenScript("btdirscr");
  ShowOneMoment();
  std::vector<platform::DosDirEntry> files;
  const int result = ListFiles(files);
  const std::string heading = "DIRECTORY CONTENTS: ";
  ListScreen list{"DIRC",
                  heading + PathToFit(currentFile.drive + currentFile.directory + "*" + currentFile.extension,
                                      kTitleWidth - heading.size()),
                  static_cast<int>(kMaxFiles), static_cast<int16_t>(files.size()),
                  [&](int16_t entry) { WriteFileEntry(files[entry - 1]); }};
  const std::string wanted = currentFile.name + currentFile.extension;
  for (size_t i = 0; i < files.size(); ++i)
    if (platform::SameDosName(files[i].name, wanted)) {
      MarkCurrent(list, static_cast<int16_t>(i + 1));
      break;
    }
  std::string chosen;
  if (files.empty()) {
    s.message = FileMessage(MessageForIOResult(result));
    if (result == platform::kDosFileNotFound) chosen = "-None-";
    MiddleBeep();
  } else {
    RunListScreen(list);
    chosen = files[list.current - 1].name;
  }
  if ((result != platform::kDosOk && result != platform::kDosFileNotFound) ||
      lastKey.ch == key::kEscape)
    return;
  s.name = PadRight(chosen.substr(0, chosen.find('.')), kFileNameWidth);
  ClearAndForget();
  s.option = 1;
}
