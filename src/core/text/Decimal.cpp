/*
 * Parses a decimal integer the way atoi does: skip leading white space, take an optional sign,
 * read digits, and stop at the first other byte. Values outside the 32-bit range are clamped
 * instead of overflowing.
 */
#include "text/Decimal.h"

#include <limits>

int32_t ParseDecimal(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = (*p == '-');
    ++p;
  }
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // The magnitude may reach one more than the maximum, so that INT32_MIN can be represented when
  // the sign is negative.
  constexpr int64_t kMinMagnitude = kMax + 1;
  int64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    // Capping every digit keeps magnitude * 10 + 9 far inside int64 however long the digit run is;
    // for example, "-2147483649" caps at 2147483648.
    if (magnitude > kMinMagnitude) magnitude = kMinMagnitude;  // saturate, keep scanning
  }
  // Negating the capped magnitude gives INT32_MIN for any large negative; a positive one is then
  // clamped to INT32_MAX.
  if (negative) return static_cast<int32_t>(-magnitude);
  return static_cast<int32_t>(magnitude > kMax ? kMax : magnitude);
}
