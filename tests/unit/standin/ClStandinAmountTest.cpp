/*
 * Tests ClStandinAmount::Parse, which reads a decimal string into a signed 64-bit count of
 * ten-thousandths and reports whether it succeeded. The first table pairs accepted strings with
 * their exact values, reaching both int64 limits. The second lists rejected strings and checks
 * that the output keeps its earlier value.
 */
#include "ClStandinAmount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct GoodAmount {
  const char* text;
  int64_t tenThousandths;
};

TEST(ClStandinAmount, ParsesDecimalStringsExactly) {
  // Each value is the text times 10000, with at most four decimals. For example, 35000.5 gives
  // 350005000, 0.0001 gives 1, and 007.1000 gives 71000.
  const GoodAmount cases[] = {
      {"0", 0},
      {"-0", 0},
      {"1200000", 12000000000},
      {"35000.5", 350005000},
      {"0.0001", 1},
      {"-0.0001", -1},
      {"-12.34", -123400},
      {"007.1000", 71000},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<int64_t>::min()},
  };
  for (const GoodAmount& c : cases) {
    int64_t value = -42;
    EXPECT_TRUE(ClStandinAmount::Parse(c.text, &value)) << c.text;
    EXPECT_EQ(value, c.tenThousandths) << c.text;
  }
}

TEST(ClStandinAmount, RefusesMalformedAndOutOfRangeStrings) {
  const char* cases[] = {
      "", "-", "1.23456", "12a", "1.", ".5", "+1", " 1", "1 ", "1,000", "1e3", "--1", "0x10", "１",
      "922337203685477.5808",    // one above the largest int64
      "-922337203685477.5809",   // one below the smallest
      "99999999999999999999",    // wraps 64 bits while reading digits
  };
  for (const char* text : cases) {
    int64_t value = -42;
    EXPECT_FALSE(ClStandinAmount::Parse(text, &value)) << text;
    EXPECT_EQ(value, -42) << text;
  }
  // The text holds a zero byte after "1". Refusing it shows that the whole std::string is read,
  // not just the part before the first zero.
  EXPECT_FALSE(ClStandinAmount::Parse(std::string("1\0", 2), nullptr));
}

}  // namespace
