// The short number form: plain below 1000, thousands with up to two
// decimals, millions with exactly two, rounded half away from zero.
#include <gtest/gtest.h>

#include "ui/KMConverter.h"

TEST(KMConverterTest, WritesEachRangeAsTheCountersShowIt) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {-40, "-40"},
      {1000, "1K"},
      {1500, "1.5K"},
      {1234, "1.23K"},
      {1235, "1.24K"},
      {1999, "2K"},
      {10'050, "10.05K"},
      {999'999, "1000K"},
      {1'000'000, "1.00M"},
      {2'500'000, "2.50M"},
      {1'234'567, "1.23M"},
      {9'995'000, "10.00M"},
      {3'000'000'000, "3000.00M"},
  };
  for (const auto& c : cases) EXPECT_EQ(KMConverter::Convert(c.value), c.text) << c.value;
}

TEST(KMConverterTest, UsesTheLanguagesDecimalSeparator) {
  EXPECT_EQ(KMConverter::Convert(1500, ','), "1,5K");
  EXPECT_EQ(KMConverter::Convert(2'500'000, ','), "2,50M");
  EXPECT_EQ(KMConverter::Convert(12, ','), "12");
}
