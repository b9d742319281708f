#include "toolkit/date_block.h"

#include "calendar/date_texts.h"
#include "calendar/event_record.h"
#include "toolkit/screen.h"
#include "toolkit/working_record.h"

void ShowDateBlock(int highlight, int slot, int row) {
  const DateBlockTexts block = DateBlockOf(DateSlot(slot));
  for (int line = 0; line < 3; ++line) {
    if (highlight == line + 1)
      Selected();
    else
      Normal();
    WriteAt(29, row + line, block.left[line]);
    Title();
    WriteAt(39, row + line, block.right[line]);
  }
  Normal();
}
