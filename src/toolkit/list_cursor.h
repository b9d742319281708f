#pragma once
// The highlighted entry and the window of every scrolling list, the scroll bar beside it and
// the keys that change a window's height.
//
// A list screen keeps its own cursor: current (1-based; 0 only for an empty list), top (the
// entry on the window's first row), height, boundary (the first entry of a two-section list's
// second section, 1 for one section) and count.

#include <cstdint>


// Applies one key (LastKey's char and code) and clamps current and top into the list and the
// window. A key of 0 and 0 only clamps.
void MoveListCursor(uint8_t ch, uint8_t code, int16_t& current, int16_t& top, int16_t height,
                    int16_t boundary, int16_t count);
// MoveListCursor with LastKey, once per unit of its repeat count.
void ApplyListKey(int16_t& current, int16_t& top, int16_t height, int16_t boundary,
                  int16_t count);

// The bar downwards from the cursor: rows cells, the thumb at current's place in the list,
// the first section light and the second dark; boundary 0 for a one-section list.
void DrawScrollBar(int rows, int16_t current, int16_t boundary, int16_t count);

// "," "." "<" ">" ";": one row less, one more, the minimum, the maximum, the default.
// changed is set when the height changed and otherwise left alone.
void AdjustListHeight(uint8_t& height, bool& changed, uint8_t ch, int8_t minimum, int8_t maximum,
                      int8_t defaultHeight);
