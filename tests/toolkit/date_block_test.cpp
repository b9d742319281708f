#include "toolkit/date_block.h"

#include <gtest/gtest.h>

#include "calendar/event_record.h"
#include "harness/headless_run.h"
#include "toolkit/input.h"
#include "toolkit/working_record.h"

namespace {

using harness::Headless;

// The close date's block from row 10 with the month line highlighted: the date's lines at
// column 29, the highlighted one Selected, and the day-of-year texts at column 39.
TEST(ShowDateBlock, DrawsTheSlotsDateWithItsHighlightedLine) {
  Headless run;
  run.Start([] {
    DateSlot(1) = {1994, 9, 6};
    DateSlot(2) = {2000, 12, 31};
    ShowDateBlock(2, 2, 10);
    ReadInput();
  });
  const harness::ScreenView screen = run.Screen();
  EXPECT_EQ(screen.Text(29, 10, 32), " 2000     Julian Date = 2000-366");
  EXPECT_EQ(screen.Text(29, 11, 33), " Dec      Sunday (5th of 5)      ");
  EXPECT_EQ(screen.Text(29, 12, 32), " 31       Last day of month     ");
  EXPECT_EQ(screen.Background(29, 10), screen.Background(29, 12));
  EXPECT_NE(screen.Background(29, 11), screen.Background(29, 10));  // the month, Selected
  EXPECT_NE(screen.Foreground(39, 10), screen.Foreground(29, 10));  // the texts in Title
}

}  // namespace
