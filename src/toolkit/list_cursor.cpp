#include "toolkit/list_cursor.h"

#include <algorithm>

#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

constexpr uint8_t kFirstEntry = 123, kFirstSectionEnd = 124, kLastEntry = 125;  // Alt+4, 5, 6
constexpr uint8_t kRightDragUp = 35, kRightDragDown = 38;

// The space bar steps down (Shift+space up); it wraps only when the whole list fits.
uint8_t SpaceBarCode(int current, int height, int count) {
  if (!ShiftHeld()) return current == count && count <= height ? key::kHome : key::kDown;
  return current == 1 && count <= height ? key::kEnd : key::kUp;
}

// Home goes to the window's top row, then to the second section's start, then to entry 1.
int HomeTarget(int current, int top, int boundary) {
  if (current != top) return top;
  return current > boundary ? boundary : 1;
}

// End goes to the window's bottom row, then to the first section's end, then to the last.
int EndTarget(int current, int top, int height, int boundary, int count) {
  const int bottom = top + height - 1;
  if (current != bottom) return bottom;
  return boundary - 1 > current ? boundary - 1 : count;
}

// The order matters for an empty list and for one shorter than its window.
void Clamp(int& current, int& top, int height, int count) {
  if (current < 1) current = 1;
  if (current > count) current = count;
  if (current < top) top = current;
  if (current > top + height - 1) top = current - height + 1;
  if (top < 1) top = 1;
}

}  // namespace

void MoveListCursor(uint8_t ch, uint8_t code, int16_t& current, int16_t& top, int16_t height,
                    int16_t boundary, int16_t count) {
  int c = current, t = top;
  if (ch == ' ') code = SpaceBarCode(c, height, count);
  switch (code) {
    case kFirstEntry: c = 1; break;
    case kFirstSectionEnd: c = boundary - 1; break;
    case kLastEntry: c = count; break;
    case key::kUp:
    case kRightDragUp: --c; break;
    case key::kDown:
    case kRightDragDown: ++c; break;
    case key::kPgUp:
      c -= height;
      t -= height;
      break;
    case key::kPgDn:
      c += height;
      if (t + height <= count) t += height;
      break;
    case key::kHome: c = HomeTarget(c, t, boundary); break;
    case key::kEnd: c = EndTarget(c, t, height, boundary, count); break;
    default: break;
  }
  Clamp(c, t, height, count);
  current = static_cast<int16_t>(c);
  top = static_cast<int16_t>(t);
}

void ApplyListKey(int16_t& current, int16_t& top, int16_t height, int16_t boundary,
                  int16_t count) {
  for (int i = 0; i < lastKey.repeat; ++i)
    MoveListCursor(lastKey.ch, lastKey.code, current, top, height, boundary, count);
}

void DrawScrollBar(int rows, int16_t current, int16_t boundary, int16_t count) {
  const int shown = std::max(0, std::min(rows, static_cast<int>(count)));
  int thumb = 0, split = 0;
  if (shown > 0) {  // an empty list has no bar, only blanks
    if (boundary == 0) boundary = static_cast<int16_t>(count + 100);
    thumb = std::clamp((current - 1) * shown / count + 1, 1, shown);
    split = (boundary - 1) * shown / count + 1;
  }
  const int column = WhereX(), row = WhereY();
  for (int i = 1; i <= rows; ++i) {
    GotoXY(column, row + i - 1);
    if (i > shown) {
      Normal();
      OneBlank();
      continue;
    }
    Selected();
    WriteText(i == thumb ? "\xFE" : i < split ? "\xB0" : "\xB2");
  }
  Normal();
}

void AdjustListHeight(uint8_t& height, bool& changed, uint8_t ch, int8_t minimum, int8_t maximum,
                      int8_t defaultHeight) {
  const int8_t before = static_cast<int8_t>(height);
  int8_t after = before;
  switch (ch) {
    case ',': if (after > minimum) --after; break;
    case '.': if (after < maximum) ++after; break;
    case '<': after = minimum; break;
    case '>': after = maximum; break;
    case ';': after = defaultHeight; break;
    default: break;
  }
  height = static_cast<uint8_t>(after);
  if (after != before) changed = true;
}
