#include "events/frequency_names.h"

#include <gtest/gtest.h>

#include <string>

TEST(FrequencyNames, PlaceholdersFilledFromTheDate) {
  FillFrequencyNames({1994, 11, 8}, 1);
  EXPECT_EQ(FrequencyName(17), "Every Yr, 2nd Tue. in Nov (+1)");
  EXPECT_EQ(FrequencyName(12), "Every Month, last Tue.        ");
  EXPECT_EQ(FrequencyName(3), "Every Week on Tue.            ");
  EXPECT_EQ(FrequencyName(1), "Once                          ");
  FillFrequencyNames({1994, 11, 29}, 0);  // the 5th Tuesday shows as such
  EXPECT_EQ(FrequencyName(17), "Every Yr, 5th Tue. in Nov     ");
  EXPECT_EQ(FrequencyName(21), "Every Yr, previous Mon in Nov ");
  FillFrequencyNames({1994, 13, 45}, 99);
  EXPECT_EQ(FrequencyName(17), "Every Yr, 7th Sat. in ??? (+?)");
  EXPECT_EQ(FrequencyName(0), "?                             ");
  EXPECT_EQ(FrequencyName(99).size(), 30u);
}

TEST(FrequencyNames, TheFillAsAValueLeavesTheWorkingNames) {
  FillFrequencyNames({1994, 9, 6}, 0);
  const FrequencyNames names = FilledFrequencyNames({1994, 11, 8}, 1);
  EXPECT_EQ(names[17], "Every Yr, 2nd Tue. in Nov (+1)");
  EXPECT_EQ(names[3], "Every Week on Tue.            ");
  EXPECT_EQ(FrequencyName(17), "Every Yr, 1st Tue. in Sep     ");
  for (int code = 0; code <= kFrequencyCount + 1; ++code) {  // one name alone is the same name
    SCOPED_TRACE(code);
    const std::string expected = code >= 1 && code <= kFrequencyCount ? names[code] : FrequencyName(code);
    EXPECT_EQ(FilledFrequencyName(code, {1994, 11, 8}, 1), expected);
  }
}
