#pragma once
// Small shared operations: text padding and case, substring search, number texts, key tests
// and key-to-cursor mappings, the grid cursor, switches and indicators.

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_texts.h"  // PadLeft and RightAligned
#include "toolkit/input.h"
#include "toolkit/screen.h"

// Texts. Positions count from 1.
std::string TrimRight(std::string_view text);      // cut to 80 characters, trailing blanks off
std::string PadRight(std::string_view text, int n);  // blanks up to n; a longer text stays
// A DOS path cut from the left to fit width characters: its drive, "..." for what is left
// out, and as much of its end (the file name or mask) as fits, in whole folders where at
// least one fits: "C:...\DEEP\FOLDER\*.EVT". A path that fits stays whole.
std::string PathToFit(std::string_view path, size_t width);
void UpperCase(std::string& text);                 // only a-z change
void ArrowGlyphs(std::string& text);               // 156-159 become the arrows 27, 26, 24, 25

struct TextMatch {
  bool found = false;
  int first = 0, last = 0;  // 0 when not found
};
// Looks for an upper-case needle in the haystack from position start on, upper-casing the
// haystack as it compares.
TextMatch FindText(std::string_view needle, std::string_view haystack, int start);

// Numbers.
// "-1234567.891" and "1234567.891-" both give "-1,234,567.891"; blanks are ignored.
std::string GroupDigits(std::string_view number);
// A keyed number ready for conversion: trailing blanks and every comma removed, "" is "0",
// a lone sign gets a zero after it.
std::string CleanNumberInput(std::string_view text);

// Keys.
bool IsArrowKey(uint8_t code);
bool IsPrintKey(uint8_t code);  // Alt+F1, F2, F3, F7 and Alt+1, 2, 3, 7
void DropSideKeys(uint8_t& code);  // Left and Right become nothing
// The digits 1-9 become the keypad's cursor keys ("5" none); true when the key was a digit.
bool KeypadDigit(uint8_t& ch, uint8_t& code);
void Toggle(bool& flag);

enum class Side { kLeft, kRight };
// Tab and Shift+Tab swap the side; a left-button drag left or right sets it.
void SideSwitch(uint8_t ch, uint8_t code, Side& side);

// Up steps value down to low, Down steps it up to high.
void StepField(uint8_t code, int& value, int low, int high);

enum class Direction { kDown, kUp };
// The two buttons under a list: Left selects 1, Right 2; Enter on button 1 steps the list.
void TwoButtonBar(uint8_t& ch, uint8_t& code, int& selected, Direction direction);

// Rows of width cells (across) or the same with the arrow keys turned (down); the space bar
// steps to the next cell and Shift+space to the previous one, wrapping at the ends.
enum class GridLayout { kAcross, kDown };
void GridCursor(uint8_t ch, uint8_t code, int& cell, int width, int height, GridLayout layout);

// A pop-up picker over a field: F2 keeps the field's values and opens it on a cleared screen;
// while open, F10 is Enter, Enter closes it keeping the values, Escape closes it putting the
// kept values back; both clear the screen and the key.
template <typename Values>
void PickerSwitch(bool& open, Values& saved, Values& field, uint8_t& ch, uint8_t& code) {
  if (!open) {
    if (code != key::kF2) return;
    saved = field;
    open = true;
    ClearScreen();
    return;
  }
  if (code == key::kF10) {
    ch = key::kEnter;
    code = 0;
  }
  if (ch != key::kEnter && ch != key::kEscape) return;
  if (ch == key::kEscape) field = saved;
  open = false;
  ClearScreen();
  ch = 0;
  code = 0;
}

// Indicators, written at the cursor. The ...Text forms give what is written.
std::string InsertIndicatorText(bool insert, bool upper);
std::string MoreIndicatorText(int position, int count);
std::string EntryCounterText(int position, int count, int limit);
void InsertIndicator(bool insert, bool upper);  // leaves the Normal colour
void MoreIndicator(int position, int count);
void EntryCounter(int position, int count, int limit);

// The five-character mark in front of each row of a list with a button bar: an arrow of the
// last direction on the current row, dots elsewhere; kind is the selected button.
void DirectionMark(int kind, Direction direction, int current, int entry);
// The text between two half blocks; leaves the Title colour.
void FieldBracket(std::string_view text);

enum class EntryKind { kNames, kNotes };
// The seven-character label in front of entry editor line 0-18, in Selected on the current
// line and Normal elsewhere.
void EditorLineLabel(EntryKind kind, int line, int current, bool upper);
