/*
 * Tests ClAmount, which holds an amount in ten-thousandths as a sign, a whole part and a
 * four-digit fraction, together with the money helpers beside it. The tests cover construction
 * from the scaled value, truncation to whole units, and each add and subtract variant against the
 * limit it names. A refused result comes back as an empty optional.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "aggregate/ClAmount.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// 10^18 ten-thousandths, or 10^14 whole units: PlusWithinBookLimit refuses any result whose
// magnitude reaches it, on either side of zero.
constexpr int64_t kBound = 1000000000000000000LL;

// value() throws on an empty optional, so the helper takes only values FromScaled accepts; kMin is
// tested directly instead.
ClAmount Amount(int64_t scaled) { return ClAmount::FromScaled(scaled).value(); }

struct HeldCase {
  int64_t scaled;
  int16_t sign;
  int64_t whole;
  uint32_t fraction;
};

TEST(AmountTest, HoldsSignWholeAndFraction) {
  // For example, -(12*10000 + 345) = -120345 splits into sign -1, whole 12 and fraction 345; zero
  // carries sign +1.
  const HeldCase cases[] = {
      {0, 1, 0, 0},
      {-1, -1, 0, 1},
      {-(12 * 10000 + 345), -1, 12, 345},
      {9999, 1, 0, 9999},
      {10000, 1, 1, 0},
      {kMax, 1, kMax / 10000, static_cast<uint32_t>(kMax % 10000)},
      {kMin + 1, -1, kMax / 10000, static_cast<uint32_t>(kMax % 10000)},
  };
  for (const HeldCase& c : cases) {
    const ClAmount amount = Amount(c.scaled);
    EXPECT_EQ(c.sign, amount.Sign()) << c.scaled;
    EXPECT_EQ(c.whole, amount.Whole()) << c.scaled;
    EXPECT_EQ(c.fraction, amount.Fraction()) << c.scaled;
    EXPECT_EQ(c.scaled, amount.ToScaled()) << c.scaled;
  }
  EXPECT_FALSE(ClAmount::FromScaled(kMin).has_value()) << "the most negative value has no magnitude";
  const ClAmount zero;
  EXPECT_EQ(1, zero.Sign());
  EXPECT_EQ(0, zero.ToScaled());
}

TEST(AmountTest, WholeUnitsTruncateTowardZero) {
  // -120345 becomes -12 and -9999 becomes 0, not -13 and -1.
  const int64_t cases[][2] = {{-(12 * 10000 + 345), -12}, {9999, 0}, {-9999, 0}, {10000, 1}, {kMax, kMax / 10000}};
  for (const auto& c : cases) EXPECT_EQ(c[1], money::WholeUnits(c[0])) << c[0];
}

TEST(AmountTest, OperationsAreExactAndLeaveNoNegativeZero) {
  // 5000 - 15000 = -10000: sign -1, one whole unit, no fraction.
  const ClAmount sum = Amount(5000).PlusWithinBookLimit(Amount(-15000)).value();
  EXPECT_EQ(-1, sum.Sign());
  EXPECT_EQ(1, sum.Whole());
  EXPECT_EQ(0u, sum.Fraction());
  EXPECT_EQ(12345, Amount(20000).MinusWithin64Bits(Amount(7655)).value().ToScaled());
  EXPECT_EQ(-7, Amount(3).PlusWithin64Bits(Amount(-10)).value().ToScaled());
  // A zero result carries sign +1, whatever the signs of the operands.
  const ClAmount zero = Amount(-5).MinusWithin64Bits(Amount(-5)).value();
  EXPECT_EQ(1, zero.Sign());
  EXPECT_EQ(1, Amount(-7).PlusWithin64Bits(Amount(7)).value().Sign());
}

struct LimitCase {
  const char* name;
  // Held as a std::function so each operation runs only inside the check loop, once per case.
  std::function<std::optional<ClAmount>()> operation;
  bool refused;
};

TEST(AmountTest, EachOperationIsCheckedAgainstTheLimitItNames) {
  const LimitCase cases[] = {
      {"books' limit, just below", [] { return Amount(kBound - 2).PlusWithinBookLimit(Amount(1)); }, false},
      {"books' limit, reached", [] { return Amount(kBound - 1).PlusWithinBookLimit(Amount(1)); }, true},
      {"books' limit, reached below zero", [] { return Amount(-kBound + 1).PlusWithinBookLimit(Amount(-1)); }, true},
      {"books' limit, beyond 64 bits", [] { return Amount(kMax).PlusWithinBookLimit(Amount(1)); }, true},
      {"64 bits, at the books' limit", [] { return Amount(kBound - 1).PlusWithin64Bits(Amount(1)); }, false},
      {"64 bits, below minus the limit", [] { return Amount(-kBound + 1).PlusWithin64Bits(Amount(-1)); }, false},
      {"64 bits, sum at the maximum", [] { return Amount(kMax - 1).PlusWithin64Bits(Amount(1)); }, false},
      {"64 bits, sum beyond", [] { return Amount(kMax).PlusWithin64Bits(Amount(1)); }, true},
      {"64 bits, difference beyond", [] { return Amount(kMin + 1).MinusWithin64Bits(Amount(2)); }, true},
      {"64 bits, difference at the most negative value", [] { return Amount(kMin + 1).MinusWithin64Bits(Amount(1)); },
       true},
      {"64 bits, difference at minus the maximum", [] { return Amount(-kMax + 1).MinusWithin64Bits(Amount(1)); },
       false},
  };
  // The 64-bit variants also refuse kMin as a result: kMin + 1 - 1 is refused, while -kMax + 1 - 1
  // = -kMax passes.
  for (const LimitCase& c : cases) EXPECT_EQ(c.refused, !c.operation().has_value()) << c.name;
}

TEST(AmountTest, CheckedIntegerArithmeticRefusesOnlyWhatLeavesTheRange) {
  EXPECT_EQ(kMax, money::CheckedAdd(kMax - 1, 1).value());
  EXPECT_FALSE(money::CheckedAdd(kMax, 1).has_value());
  EXPECT_FALSE(money::CheckedAdd(kMin, -1).has_value());
  // Unlike MinusWithin64Bits, CheckedSubtract accepts kMin itself; 0 - kMin would be 2^63, one
  // past the int64_t maximum.
  EXPECT_EQ(kMin, money::CheckedSubtract(kMin + 1, 1).value());
  EXPECT_FALSE(money::CheckedSubtract(kMin, 1).has_value());
  EXPECT_FALSE(money::CheckedSubtract(0, kMin).has_value());
}

}  // namespace
