#include "events/category_picker.h"

#include <string>

#include "calendar/categories.h"
#include "calendar/event_record.h"
#include "events/column_picker.h"
#include "platform/program_state.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"
#include "toolkit/working_record.h"

CategoryPickerState categoryPicker;
VESPRA_STATE(categoryPicker);

namespace {

constexpr int kNameStart = 3;  // after the symbol and two blanks

std::string EntryText(int category) { return std::string(CategoryText(category)); }
constexpr ColumnPicker kPicker{"CATG", kCategoryCount / 2, 3, EntryText};

uint8_t UpperLetter(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }
bool IsLetter(uint8_t ch) { return UpperLetter(ch) >= 'A' && UpperLetter(ch) <= 'Z'; }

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
  if (categoryPicker.open && ColumnPickerHelpKey(kPicker)) return;
  const bool wasOpen = categoryPicker.open;
  PickerSwitch(categoryPicker.open, categoryPicker.saved, working.category, lastKey.ch, lastKey.code);
  if (!wasOpen && categoryPicker.open) categoryPicker.previous = 0;
  if (wasOpen != categoryPicker.open) return;
  if (IsLetter(lastKey.ch)) {
    working.category = static_cast<uint8_t>(CategoryLetter(lastKey.ch, working.category));
    lastKey.ch = 0;
  }
  if (!categoryPicker.open) return;
  MoveInColumns(kPicker, working.category);
  lastKey.ch = 0;
  lastKey.code = 0;
}

void DrawCategoryPicker() {
  const bool first = categoryPicker.previous == 0;
  if (!DrawColumnPicker(kPicker, working.category, categoryPicker.previous)) return;
  if (first) {
    Title();
    WriteAt(25, 1, "CATEGORY OF EVENT");
    RunScreenScript("btfreqcat");
    Message();
    WriteAt(16, 25, "- Also, key the first letter (try \"d\" a few times)");
  }
  Normal();
}
