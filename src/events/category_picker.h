#pragma once
// The category picker "CATG" of the add/change screen: the 36 categories in two columns of
// eighteen, and the letter keys that choose a category by the first letter of its name,
// with the picker open or not.

#include <cstdint>

struct CategoryPickerState {
  bool open = false;
  int previous = 0;    // the entry highlighted at the last drawing, 0 before the first
  uint8_t saved = 1;   // put back by Escape
};
extern CategoryPickerState categoryPicker;

// The next category after `category`, wrapping from 36 to 1, whose name starts with the
// letter (either case); the category itself when no other one has it.
int CategoryLetter(uint8_t ch, int category);

// LastKey on the working record's category: F2 opens the picker; letters choose inline or in
// the picker; in it the grid keys, Enter or F10 (keep) and Escape (put back).
void CategoryPickerKey();
void DrawCategoryPicker();
