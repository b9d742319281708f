#pragma once
// The date information block on the screen: the calendar's texts of a working-record date,
// drawn with the date's highlighted line.

// Draws the block of date slot 1 or 2 of the working record from the given row: the date at
// column 29 with line highlight (1 year, 2 month, 3 day) Selected, the rest at column 39.
void ShowDateBlock(int highlight, int slot, int row);
