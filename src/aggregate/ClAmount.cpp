/*
 * Carries out ClAmount's exact arithmetic by turning each operand into one signed count of
 * ten-thousandths. Sums and differences are computed with the compiler's overflow-checked
 * builtins, and Normalise splits the result back into sign, whole units and fraction. Any overflow
 * throws StAmountOverflow before the target object is touched.
 */
#include "aggregate/ClAmount.h"

#include <limits>

namespace {

int64_t Add(int64_t left, int64_t right) {
  int64_t sum = 0;
  if (__builtin_add_overflow(left, right, &sum)) throw StAmountOverflow{};
  return sum;
}

int64_t Subtract(int64_t left, int64_t right) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(left, right, &difference)) throw StAmountOverflow{};
  return difference;
}

}  // namespace

ClAmount::ClAmount(int64_t scaled) { Normalise(scaled); }

void ClAmount::Normalise(int64_t scaled) {
  // The most negative value has no positive magnitude.
  if (scaled == std::numeric_limits<int64_t>::min()) throw StAmountOverflow{};
  // Example: -12345 gives sign -1, whole 1 and fraction 2345.
  int16_t sign = 1;
  if (scaled < 0) {
    sign = -1;
    scaled = -scaled;
  }
  m_sSign = sign;
  m_llWhole = scaled / kScale;
  m_ulFraction = static_cast<uint32_t>(scaled % kScale);
}

int64_t ClAmount::ToScaled() const { return (m_llWhole * kScale + m_ulFraction) * m_sSign; }

ClAmount& ClAmount::operator+=(const ClAmount& other) {
  Normalise(Add(ToScaled(), other.ToScaled()));
  return *this;
}

ClAmount operator+(const ClAmount& left, const ClAmount& right) {
  const int64_t sum = Add(left.ToScaled(), right.ToScaled());
  // Only this binary addition applies the 10^18 bound. The += operator and the other operators
  // stop only at the 64-bit range.
  if (sum <= -ClAmount::kCheckedBound || sum >= ClAmount::kCheckedBound) throw StAmountOverflow{};
  return ClAmount(sum);
}

ClAmount operator-(const ClAmount& left, const ClAmount& right) {
  return ClAmount(Subtract(left.ToScaled(), right.ToScaled()));
}

ClAmount operator+(int64_t scaled, const ClAmount& amount) { return ClAmount(Add(scaled, amount.ToScaled())); }
