// Amounts: the stand-in's decimal strings, the C library's decimal fields and the money
// arithmetic of the aggregation, each against a reference in 128-bit integers.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "ClStandinAmount.h"
#include "FuzzCheck.h"
#include "aggregate/ClAmount.h"

namespace {

using Wide = __int128;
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
    if (magnitude > kInt64Max + 1) return false;
  }
  if (i == digitsStart) return false;
  std::size_t decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]) && decimals < kMaxDecimals + 1; ++i, ++decimals) {
      magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (decimals == 0 || decimals > kMaxDecimals) return false;
  }
  if (i != text.size()) return false;
  for (; decimals < kMaxDecimals; ++decimals) magnitude *= 10;
  const Wide signedValue = negative ? -magnitude : magnitude;
  if (signedValue < kInt64Min || signedValue > kInt64Max) return false;
  value = static_cast<int64_t>(signedValue);
  return true;
}

// Runs an amount operation; the scaled result, or none when it raised the overflow error.
template <typename Operation>
bool Try(Operation operation, int64_t& result) {
  try {
    result = operation().ToScaled();
    return true;
  } catch (const StAmountOverflow& overflow) {
    FUZZ_CHECK(overflow.value == -1, "the overflow error's value is -1");
    return false;
  }
}

void CheckArithmetic(int64_t left, int64_t right) {
  int64_t result = 0;
  const bool leftFits = Try([&] { return ClAmount(left); }, result);
  FUZZ_CHECK(leftFits == (left != std::numeric_limits<int64_t>::min()), "every value but the lowest is an amount");
  if (!leftFits || right == std::numeric_limits<int64_t>::min()) return;
  FUZZ_CHECK(result == left, "an amount keeps its value");
  const ClAmount a(left);
  const ClAmount b(right);
  const Wide magnitude = left < 0 ? -Wide(left) : Wide(left);
  FUZZ_CHECK(Wide(a.Whole()) * ClAmount::kScale + a.Fraction() == magnitude, "whole units and fraction");
  FUZZ_CHECK(a.Sign() == (left < 0 ? -1 : 1), "the sign");

  const Wide sum = Wide(left) + right;
  const Wide difference = Wide(left) - right;
  // The checked addition also refuses 10^18 ten-thousandths and more.
  const bool sumChecked = sum > -Wide(ClAmount::kCheckedBound) && sum < Wide(ClAmount::kCheckedBound);
  FUZZ_CHECK(Try([&] { return a + b; }, result) == sumChecked && (!sumChecked || result == sum), "checked addition");
  const bool differenceFits = difference > kInt64Min && difference <= kInt64Max;
  FUZZ_CHECK(Try([&] { return a - b; }, result) == differenceFits && (!differenceFits || result == difference),
             "subtraction");
  const bool sumFits = sum > kInt64Min && sum <= kInt64Max;
  ClAmount accumulated(left);
  FUZZ_CHECK(Try([&] { return accumulated += b; }, result) == sumFits && (!sumFits || result == sum), "accumulation");
  if (!sumFits) FUZZ_CHECK(accumulated.ToScaled() == left, "a refused accumulation leaves the amount unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int64_t parsed = 0x5A5A;
  int64_t expected = 0;
  const bool accepted = ClStandinAmount::Parse(text, &parsed);
  FUZZ_CHECK(accepted == ReferenceAmount(text, expected), "the stand-in accepts exactly the amount form");
  FUZZ_CHECK(accepted ? parsed == expected : parsed == 0x5A5A, "the value, or the target left alone");

  if (size >= 2 * kOperandBytes) {
    int64_t left = 0;
    int64_t right = 0;
    std::memcpy(&left, data, kOperandBytes);
    std::memcpy(&right, data + kOperandBytes, kOperandBytes);
    CheckArithmetic(left, right);
  }
  return 0;
}
