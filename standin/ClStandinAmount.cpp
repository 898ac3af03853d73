/*
 * Turns decimal amount strings into signed ten-thousandths without floating point. Digits before
 * and after the point build one unsigned magnitude, and the missing decimal places are then filled
 * with zeros. Only after that is the sign applied, with a check against the int64 range.
 */
#include "ClStandinAmount.h"

#include <cstddef>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint64_t kDecimalBase = 10;

// magnitude = magnitude * 10 + digit, refusing to wrap.
bool AppendDigit(uint64_t* magnitude, char digit) {
  uint64_t shifted = 0;
  if (__builtin_mul_overflow(*magnitude, kDecimalBase, &shifted)) return false;
  // digit - '0' is 0 to 9, because callers pass only characters that IsDigit accepts.
  return !__builtin_add_overflow(shifted, static_cast<uint64_t>(digit - '0'), magnitude);
}

}  // namespace

bool ClStandinAmount::Parse(const std::string& text, int64_t* value) {
  if (value == nullptr) return false;
  std::size_t index = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++index;

  uint64_t magnitude = 0;
  const std::size_t integerStart = index;
  while (index < text.size() && IsDigit(text[index])) {
    if (!AppendDigit(&magnitude, text[index])) return false;
    ++index;
  }
  // A bare "-", or text that starts with ".", has no integer digits and is refused.
  if (index == integerStart) return false;

  int decimals = 0;
  if (index < text.size() && text[index] == '.') {
    ++index;
    while (index < text.size() && IsDigit(text[index])) {
      // A fifth decimal is refused rather than rounded, as with "1.23456".
      if (decimals == kMaxDecimals) return false;
      if (!AppendDigit(&magnitude, text[index])) return false;
      ++decimals;
      ++index;
    }
    // A point with no digits after it, as in "12.", is refused.
    if (decimals == 0) return false;
  }
  if (index != text.size()) return false;
  // Scale the missing decimals up to ten-thousandths.
  for (; decimals < kMaxDecimals; ++decimals) {
    // For example, "7" arrives with magnitude 7 and no decimals and leaves as 70000. This scaling
    // can itself overflow and refuse the text.
    if (!AppendDigit(&magnitude, '0')) return false;
  }

  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // The most negative int64 has a magnitude one above the largest positive value.
  constexpr uint64_t kMaxNegative = kMaxPositive + 1;
  if (negative) {
    // Checked before the cast: a magnitude of 2^63 fits only as the negative minimum.
    if (magnitude > kMaxNegative) return false;
    *value = magnitude == kMaxNegative ? std::numeric_limits<int64_t>::min()
                                       : -static_cast<int64_t>(magnitude);
  } else {
    if (magnitude > kMaxPositive) return false;
    *value = static_cast<int64_t>(magnitude);
  }
  return true;
}
