#pragma once
// The highlighted entry and the window of every scrolling list.

#include <cstdint>

void MoveListCursor(uint8_t ch, uint8_t code, int16_t& current, int16_t& top, int16_t height,
                    int16_t boundary, int16_t count);
