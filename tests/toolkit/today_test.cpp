#include "toolkit/today.h"

#include <gtest/gtest.h>

#include "harness/headless_run.h"

TEST(Today, ComesFromTheSystemDate) {
  harness::Headless run;
  run.Backend().SetStartTime(platform::LocalTime{1994, 9, 6, 10, 30, 0, 0});
  ReadToday();
  EXPECT_EQ(today.year, 1994);
  EXPECT_EQ(today.month, 9);
  EXPECT_EQ(today.day, 6);
  EXPECT_EQ(today.weekday, 3);
  EXPECT_EQ(today.weekOfMonth, 1);
  EXPECT_EQ(today.hour, 10);
}
