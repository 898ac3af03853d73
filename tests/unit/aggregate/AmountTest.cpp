#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "aggregate/ClAmount.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct HeldCase {
  int64_t scaled;
  int16_t sign;
  int64_t whole;
  uint32_t fraction;
};

TEST(AmountTest, HoldsSignWholeAndFraction) {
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
    const ClAmount amount(c.scaled);
    EXPECT_EQ(c.sign, amount.Sign()) << c.scaled;
    EXPECT_EQ(c.whole, amount.Whole()) << c.scaled;
    EXPECT_EQ(c.fraction, amount.Fraction()) << c.scaled;
    EXPECT_EQ(c.scaled, amount.ToScaled()) << c.scaled;
  }
  EXPECT_EQ(-12, ClAmount(-(12 * 10000 + 345)).ToScaled() / 10000) << "whole units truncate toward zero";
}

TEST(AmountTest, NoNegativeZero) {
  const ClAmount amount(-5);
  const ClAmount zero = amount - amount;
  EXPECT_EQ(1, zero.Sign());
  EXPECT_EQ(0, zero.ToScaled());
  ClAmount sum(-7);
  sum += ClAmount(7);
  EXPECT_EQ(1, sum.Sign());
}

TEST(AmountTest, OperationsAreExact) {
  const ClAmount halfUnit(5000);
  const ClAmount minusOneAndAHalf(-15000);
  const ClAmount sum = halfUnit + minusOneAndAHalf;
  EXPECT_EQ(-1, sum.Sign());
  EXPECT_EQ(1, sum.Whole());
  EXPECT_EQ(0u, sum.Fraction());
  EXPECT_EQ(12345, (ClAmount(20000) - ClAmount(7655)).ToScaled());
  EXPECT_EQ(-3, (int64_t{2} + ClAmount(-5)).ToScaled());
  ClAmount accumulated;
  accumulated += ClAmount(3);
  accumulated += ClAmount(-10);
  EXPECT_EQ(-7, accumulated.ToScaled());
}

struct OverflowCase {
  const char* name;
  std::function<int64_t()> operation;
  bool overflows;
};

TEST(AmountTest, CheckedAdditionRefusesTenToTheEighteenth) {
  const int64_t bound = 1000000000000000000LL;
  const OverflowCase cases[] = {
      {"checked just below", [&] { return (ClAmount(bound - 2) + ClAmount(1)).ToScaled(); }, false},
      {"checked at the bound", [&] { return (ClAmount(bound - 1) + ClAmount(1)).ToScaled(); }, true},
      {"checked at minus the bound", [&] { return (ClAmount(-bound + 1) + ClAmount(-1)).ToScaled(); }, true},
      {"checked beyond 64 bits", [&] { return (ClAmount(kMax) + ClAmount(1)).ToScaled(); }, true},
      {"unchecked at the bound", [&] { ClAmount a(bound - 1); a += ClAmount(1); return a.ToScaled(); }, false},
      {"unchecked at minus the bound", [&] { ClAmount a(-bound + 1); a += ClAmount(-1); return a.ToScaled(); }, false},
      {"unchecked beyond 64 bits", [&] { ClAmount a(kMax); a += ClAmount(1); return a.ToScaled(); }, true},
      {"difference beyond 64 bits", [&] { return (ClAmount(kMin + 1) - ClAmount(2)).ToScaled(); }, true},
      {"integer plus beyond 64 bits", [&] { return (kMax + ClAmount(1)).ToScaled(); }, true},
      {"most negative value", [&] { return ClAmount(kMin).ToScaled(); }, true},
      {"difference reaching the most negative value", [&] { return (ClAmount(kMin + 1) - ClAmount(1)).ToScaled(); },
       true},
  };
  for (const OverflowCase& c : cases) {
    bool raised = false;
    int value = 0;
    try {
      c.operation();
    } catch (const StAmountOverflow& overflow) {
      raised = true;
      value = overflow.value;
    }
    EXPECT_EQ(c.overflows, raised) << c.name;
    if (raised) {
      EXPECT_EQ(-1, value) << c.name;
    }
  }
}

TEST(AmountTest, FailedCheckedAdditionLeavesTheOperands) {
  ClAmount left(999999999999999999LL);
  const ClAmount right(1);
  EXPECT_THROW(left + right, StAmountOverflow);
  EXPECT_EQ(999999999999999999LL, left.ToScaled());
  EXPECT_EQ(1, right.ToScaled());
  ClAmount big(kMax);
  EXPECT_THROW(big += ClAmount(1), StAmountOverflow);
  EXPECT_EQ(kMax, big.ToScaled());
}

}  // namespace
