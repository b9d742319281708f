#include "files/drive_picker.h"

#include <vector>

#include "scripts/screen_script.h"
#include "toolkit/messages.h"
#include "toolkit/input.h"
#include "toolkit/machine.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

namespace {

char LetterOf(int number) { return static_cast<char>('A' + number - 1); }

void DisplayDrives(const std::vector<int>& drives, int highlighted, int starting) {
  Normal();
  ScreenTag("DRIVE");
  Title();
  WriteAt(29, 8, "DISK DRIVE SELECTION");
  Normal();
  GotoXY((80 - 3 * static_cast<int>(drives.size())) / 2, 11);
  for (int position = 1; position <= static_cast<int>(drives.size()); ++position) {
    if (position == highlighted) Selected();
    else if (position == starting) NormalBlink();
    else Normal();
    WriteText(std::string(" ") + LetterOf(drives[position - 1]) + " ");
  }
  Normal();
}

}  // namespace

void PickDrive(std::string& drive) {
  const std::vector<int> drives = ListDrives();
  const int count = static_cast<int>(drives.size());
  int starting = 1;
  for (int position = 1; position <= count; ++position)
    if (!drive.empty() && LetterOf(drives[position - 1]) == (drive[0] & ~0x20)) starting = position;
  int highlighted = starting;
  while (count > 0) {
    RunScreenScript("btdrivescr");
    DisplayDrives(drives, highlighted, starting);
    inputState.stepExtraX = 8;
    inputState.stepExtraY = 8;
    ReadInput();
    for (int i = 0; i < lastKey.repeat; ++i)
      GridCursor(lastKey.ch, lastKey.code, highlighted, count, 1, GridLayout::kAcross);
    if (lastKey.code == key::kHome) highlighted = 1;
    if (lastKey.code == key::kEnd) highlighted = count;
    if (lastKey.ch == key::kEscape) break;
    if (lastKey.ch == key::kEnter || lastKey.code == key::kF10) {
      drive = std::string(1, LetterOf(drives[highlighted - 1]));
      break;
    }
  }
  ClearAndForget();
}
