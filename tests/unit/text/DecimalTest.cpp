/*
 * ParseDecimal is checked against atoi-like cases: leading white space, a sign, stopping at the
 * first non-digit, clamping beyond 32 bits, and null giving 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/Decimal.h"

namespace {

struct DecimalCase {
  const char* text;
  int32_t expected;
};

TEST(DecimalTest, ReadsLikeTheRuntimesAtoi) {
  // The minimum is written -2147483647 - 1 because 2147483648 does not fit an int.
  const DecimalCase cases[] = {
      {"131", 131},       {"  7", 7},         {"-5", -5},        {"+12x", 12},     {"abc", 0},
      {"", 0},            {"01", 1},          {"1 2", 1},        {"- 3", 0},       {"2147483647", 2147483647},
      {"2147483648", 2147483647},             {"-2147483648", -2147483647 - 1},
      {"99999999999999999999", 2147483647},  {"\t\n 42", 42},
  };
  for (const DecimalCase& c : cases) EXPECT_EQ(c.expected, ParseDecimal(c.text)) << c.text;
  EXPECT_EQ(0, ParseDecimal(static_cast<const char*>(nullptr)));
}

}  // namespace
