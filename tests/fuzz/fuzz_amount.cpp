// Amounts: the stand-in's decimal strings, the C library's decimal fields and the money
// arithmetic of the aggregation, each against a reference in 128-bit integers.
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "ClStandinAmount.h"
#include "FuzzCheck.h"
#include "aggregate/ClAmount.h"

namespace {

using Wide = __int128;
// The bounds of int64_t held in 128 bits, so the reference can compute sums and magnitudes beyond
// them without overflow.
constexpr Wide kInt64Min = std::numeric_limits<int64_t>::min();
constexpr Wide kInt64Max = std::numeric_limits<int64_t>::max();
constexpr std::size_t kMaxDecimals = 4;
constexpr std::size_t kOperandBytes = sizeof(int64_t);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-123.45" in ten-thousandths; false for any other form or a value beyond 64 bits.
bool ReferenceAmount(const std::string& text, int64_t& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  Wide magnitude = 0;
  const std::size_t digitsStart = i;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Stops once the integer part exceeds 2^63, the largest magnitude a negative amount may need.
    // At most five decimal steps follow, which stay far below the 128-bit limit.
    if (magnitude > kInt64Max + 1) return false;
  }
  if (i == digitsStart) return false;
  std::size_t decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // One digit past the limit is still counted, so a fifth decimal makes decimals exceed
    // kMaxDecimals and the text is refused.
    for (; i < text.size() && IsDigit(text[i]) && decimals < kMaxDecimals + 1; ++i, ++decimals) {
      magnitude = magnitude * 10 + (text[i] - '0');
    }
    // A dot needs at least one digit after it: "1." and "1.12345" are refused, while "1.1234"
    // passes.
    if (decimals == 0 || decimals > kMaxDecimals) return false;
  }
  if (i != text.size()) return false;
  // Scales to ten-thousandths: for "-12.5", magnitude is 125 after the digits, 125000 after three
  // more steps, and the value is -125000.
  for (; decimals < kMaxDecimals; ++decimals) magnitude *= 10;
  const Wide signedValue = negative ? -magnitude : magnitude;
  // Only a magnitude of 2^63 with a minus sign fits at the low end; without the sign it is
  // refused.
  if (signedValue < kInt64Min || signedValue > kInt64Max) return false;
  value = static_cast<int64_t>(signedValue);
  return true;
}

// The scaled result of an amount operation, or false when it was refused.
bool Take(const std::optional<ClAmount>& amount, int64_t& result) {
  if (!amount) return false;
  result = amount->ToScaled();
  return true;
}

void CheckArithmetic(int64_t left, int64_t right) {
  int64_t result = 0;
  const std::optional<ClAmount> leftAmount = ClAmount::FromScaled(left);
  FUZZ_CHECK(leftAmount.has_value() == (left != std::numeric_limits<int64_t>::min()),
             "every value but the lowest is an amount");
  const std::optional<ClAmount> rightAmount = ClAmount::FromScaled(right);
  if (!leftAmount || !rightAmount) return;
  const ClAmount& a = *leftAmount;
  const ClAmount& b = *rightAmount;
  FUZZ_CHECK(a.ToScaled() == left, "an amount keeps its value");
  const Wide magnitude = left < 0 ? -Wide(left) : Wide(left);
  FUZZ_CHECK(Wide(a.Whole()) * money::kScale + a.Fraction() == magnitude, "whole units and fraction");
  FUZZ_CHECK(a.Sign() == (left < 0 ? -1 : 1), "the sign");
  FUZZ_CHECK(money::WholeUnits(left) == static_cast<int64_t>(Wide(left) / money::kScale), "whole units truncate");

  const Wide sum = Wide(left) + right;
  const Wide difference = Wide(left) - right;
  // Within the books' limit also refuses 10^18 ten-thousandths and more.
  const bool sumWithinBooks = sum > -Wide(money::kBookLimit) && sum < Wide(money::kBookLimit);
  FUZZ_CHECK(Take(a.PlusWithinBookLimit(b), result) == sumWithinBooks && (!sumWithinBooks || result == sum),
             "sum within the books' limit");
  // The amount operations exclude INT64_MIN because FromScaled refuses that value (checked at the
  // top), while the checked integer operations below accept it.
  const bool differenceFits = difference > kInt64Min && difference <= kInt64Max;
  FUZZ_CHECK(Take(a.MinusWithin64Bits(b), result) == differenceFits && (!differenceFits || result == difference),
             "difference within 64 bits");
  const bool sumFits = sum > kInt64Min && sum <= kInt64Max;
  FUZZ_CHECK(Take(a.PlusWithin64Bits(b), result) == sumFits && (!sumFits || result == sum), "sum within 64 bits");
  FUZZ_CHECK(a.ToScaled() == left && b.ToScaled() == right, "no operation changes its operands");

  // The integer operations refuse exactly what leaves the 64-bit range.
  const std::optional<int64_t> checkedSum = money::CheckedAdd(left, right);
  FUZZ_CHECK(checkedSum.has_value() == (sum >= kInt64Min && sum <= kInt64Max) && (!checkedSum || *checkedSum == sum),
             "checked integer sum");
  const std::optional<int64_t> checkedDifference = money::CheckedSubtract(left, right);
  FUZZ_CHECK(checkedDifference.has_value() == (difference >= kInt64Min && difference <= kInt64Max) &&
                 (!checkedDifference || *checkedDifference == difference),
             "checked integer difference");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A marker value that Parse must leave untouched whenever it refuses the text.
  int64_t parsed = 0x5A5A;
  int64_t expected = 0;
  const bool accepted = ClStandinAmount::Parse(text, &parsed);
  FUZZ_CHECK(accepted == ReferenceAmount(text, expected), "the stand-in accepts exactly the amount form");
  FUZZ_CHECK(accepted ? parsed == expected : parsed == 0x5A5A, "the value, or the target left alone");

  // Inputs of 16 bytes or more also supply two 64-bit operands from their first bytes, in host
  // byte order, so the arithmetic checks see arbitrary bit patterns.
  if (size >= 2 * kOperandBytes) {
    int64_t left = 0;
    int64_t right = 0;
    std::memcpy(&left, data, kOperandBytes);
    std::memcpy(&right, data + kOperandBytes, kOperandBytes);
    CheckArithmetic(left, right);
  }
  return 0;
}
