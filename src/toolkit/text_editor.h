#pragma once
// The text editor every typing field goes through: one key applied to a block of lines of
// equal width with a cursor. It changes only the text and the cursor; the caller draws.

#include <span>
#include <string>

#include "toolkit/input.h"

// N lines (at most 17) of exactly W characters each, padded with blanks; W is taken from
// line 1 at every call, so the caller keeps all lines padded to the same length.
struct TextBlock {
  std::span<std::string> lines;
  int column = 1;  // 1..W
  int line = 1;    // 1..N
};

// Applies one unit of the key (the caller repeats it for the repeat count). Refused actions
// leave the text as it was and sound the low beep.
void EditKey(TextBlock& block, const LastKeyRecord& input, bool insertMode);
