#include "calc/decimal_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "toolkit/widgets.h"

namespace {

constexpr int kMax = 20;  // the decimals of the accuracy choice "Max"

TEST(FormatResult, RoundsToTheDecimalsThatFit) {
  struct Case {
    long double value;
    int decimals;
    const char* text;  // without its padding to 16
  };
  const Case cases[] = {
      {10000.0L / 3, 2, "3333.33"},
      {10000.0L / 3, 0, "3333"},
      {10000.0L / 3, kMax, "3333.33333333333"},  // point in 5: room for 11 decimals
      {1.0L / 3, kMax, ".333333333333333"},
      {1.0L / 3, 10, ".3333333333"},
      {2.0L / 3, kMax, ".666666666666667"},
      {2.5L, 0, "3"},  // half away from zero
      {-2.5L, 0, "-3"},
      {0.125L, 2, ".13"},
      {-0.125L, 2, "-.13"},
      {1.5L * 1.5L, 2, "2.25"},
      {0.25L, kMax, ".25"},
      {-0.5L, kMax, "-.5"},
      {99.999L, 2, "100"},  // trailing zeros and the point go, the integer's zeros stay
      {7, 3, "7"},
      {0, 2, "0"},
      {-0.0L, kMax, "0"},
      {0.001L, 2, "0"},
      {-0.001L, 2, "0"},  // not a lone minus sign
      {-0.3L, 0, "0"},
      {123456789012.345678L, kMax, "123456789012.346"},
      {9999999999999999.0L, 2, "9999999999999999"},  // 16 characters: still fits
      {-999999999999999.0L, 2, "-999999999999999"},
      {-9999999999999999.0L, 2, "**"},
      {1e16L, 0, "**"},
      {9999999999999999.6L, 0, "**"},  // rounding carries it past 16 characters
      {std::numeric_limits<long double>::infinity(), 2, "**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value) << " to " << c.decimals);
    EXPECT_EQ(FormatResult(c.value, c.decimals), PadRight(c.text, 16));
  }
}

TEST(ParseDecimal, AcceptsPlainDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool valid;
    long double value;
  };
  const Case cases[] = {
      {"10000.00", true, 10000},   {"-123.4567", true, -123.4567L}, {"+0", true, 0},
      {"-0", true, 0},             {".5", true, 0.5L},              {"5.", true, 5},
      {"  12", true, 12},          {"1e3", true, 1000},             {"2.5E-1", true, 0.25L},
      {"1.2.3", false, 0},         {".", false, 0},                 {"1 2", false, 0},
      {"12a", false, 0},           {"1e", false, 0},                {"inf", false, 0},
      {"nan", false, 0},           {"0x10", false, 0},              {"1e99999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = ParseDecimal(c.text);
    ASSERT_EQ(value.has_value(), c.valid);
    if (c.valid) {
      EXPECT_EQ(*value, c.value);
    }
  }
}

}  // namespace
