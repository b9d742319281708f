#include "calendar/field_reader.h"

#include <gtest/gtest.h>

TEST(FieldReader, NumbersStandAfterBlanksAndEndAtABlankOrTheLineEnd) {
  struct Case { const char* line; int low, high; bool ok; int value; };
  const Case cases[] = {
      {"  42 rest", 0, 255, true, 42},   {"\t-7", -10, 10, true, -7},
      {"+5", 0, 9, true, 5},             {"256", 0, 255, false, 0},
      {"12ab", 0, 255, false, 0},        {"", 0, 255, false, 0},
      {"   ", 0, 255, false, 0},         {"-", -9, 9, false, 0},
      {"99999999999", 0, 32767, false, 0}, {"-32768", -32768, 32767, true, -32768},
      {"12345678", 0, 2000000000, true, 12345678}, {"99999999999", 0, 2147483647, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FieldReader reader(c.line);
    int value = 0;
    EXPECT_EQ(reader.Number(c.low, c.high, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(FieldReader, TextsAndSeparatorsStopShortAtTheLineEnd) {
  FieldReader reader("MAIN 1 x");
  EXPECT_EQ(reader.Text(4), "MAIN");
  int value = 0;
  EXPECT_TRUE(reader.Number(0, 9, value));
  EXPECT_TRUE(reader.Skip());
  EXPECT_EQ(reader.Text(30), "x");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Skip());
  EXPECT_EQ(reader.Text(5), "");
}

TEST(WholeNumber, TakesTheWholeTextOrNothing) {
  int value = 0;
  EXPECT_TRUE(WholeNumber(" 5", 1, 80, value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(WholeNumber("5 ", 1, 80, value));
  EXPECT_FALSE(WholeNumber("5x", 1, 80, value));
  EXPECT_FALSE(WholeNumber("81", 1, 80, value));
}
