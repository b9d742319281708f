#include "events/category_picker.h"

#include "calendar/event_record.h"
#include "events/categories.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

CategoryPickerState categoryPicker;
VESPRA_STATE(categoryPicker);

namespace {

constexpr const char* kScreenCode = "CATG";
constexpr int kColumnRows = 18;
constexpr int kNameStart = 3;  // after the symbol and two blanks

CategoryPickerState& p = categoryPicker;

uint8_t UpperLetter(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }
bool IsLetter(uint8_t ch) { return UpperLetter(ch) >= 'A' && UpperLetter(ch) <= 'Z'; }

void DrawEntry(int category) {
  if (category == working.category) Selected();
  else Normal();
  const int column = category <= kColumnRows ? 10 : 43;
  WriteAt(column, 3 + (category - 1) % kColumnRows, " " + std::string(CategoryText(category)) + " ");
  Normal();
}

void MoveInGrid() {
  int cell = IsCategory(working.category) ? working.category : 1;
  const int before = cell;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, cell, kColumnRows, 2, GridLayout::kDown);
  if (cell != before) working.category = static_cast<uint8_t>(cell);
}

bool HelpPanelTookKey() {
  if (helpPanel.helpGroup != 0) {
    HandleHelpKey(kScreenCode, lastKey.repeat);
    return helpPanel.helpGroup != 0;
  }
  if (lastKey.code != key::kF1) return false;
  OpenHelpPanel(kScreenCode, 1);
  return true;
}

}  // namespace

int CategoryLetter(uint8_t ch, int category) {
  if (!IsLetter(ch)) return category;
  for (int step = 1; step < kCategoryCount; ++step) {
    const int next = (category - 1 + step + kCategoryCount) % kCategoryCount + 1;
    if (UpperLetter(static_cast<uint8_t>(CategoryText(next)[kNameStart])) == UpperLetter(ch)) return next;
  }
  return category;
}

void CategoryPickerKey() {
  if (p.open && HelpPanelTookKey()) return;
  const bool wasOpen = p.open;
  uint8_t field = working.category;
  PickerSwitch(p.open, p.saved, field, lastKey.ch, lastKey.code);
  working.category = field;
  if (!wasOpen && p.open) p.previous = 0;
  if (wasOpen != p.open) return;
  if (IsLetter(lastKey.ch)) {
    working.category = static_cast<uint8_t>(CategoryLetter(lastKey.ch, working.category));
    lastKey.ch = 0;
  }
  if (!p.open) return;
  MoveInGrid();
  lastKey.ch = 0;
  lastKey.code = 0;
}

void DrawCategoryPicker() {
  helpPanel.screenCode = kScreenCode;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(kScreenCode);
    p.previous = 0;
    return;
  }
  HideCursor();
  Normal();
  ScreenTag(kScreenCode);
  const bool first = p.previous == 0;
  if (first) {
    Title();
    WriteAt(25, 1, "CATEGORY OF EVENT");
  }
  for (int category = 1; category <= kCategoryCount; ++category)
    if (first || category == p.previous || category == working.category) DrawEntry(category);
  p.previous = working.category == 0 ? -1 : working.category;
  if (first) {
    RunScreenScript("btfreqcat");
    Message();
    WriteAt(16, 25, "- Also, key the first letter (try \"d\" a few times)");
  }
  Normal();
}
