/*
 * Converts between scaled 64-bit values and sign-and-magnitude amounts; every operation sums or
 * subtracts in scaled form with a checked operation, then splits the result back through
 * FromScaled.
 */
#include "aggregate/ClAmount.h"

#include <limits>

std::optional<ClAmount> ClAmount::FromScaled(int64_t scaled) {
  // Negating it would overflow, so it has no magnitude.
  if (scaled == std::numeric_limits<int64_t>::min()) return std::nullopt;
  ClAmount amount;
  if (scaled < 0) {
    amount.m_sSign = -1;
    scaled = -scaled;
  }
  // E.g. -12345 gives sign -1, whole 1 and fraction 2345.
  amount.m_llWhole = scaled / money::kScale;
  amount.m_ulFraction = static_cast<uint32_t>(scaled % money::kScale);
  return amount;
}

std::optional<ClAmount> ClAmount::PlusWithinBookLimit(const ClAmount& other) const {
  const std::optional<int64_t> sum = money::CheckedAdd(ToScaled(), other.ToScaled());
  // Both bounds are exclusive: a magnitude of exactly 10^18 is refused.
  if (!sum || *sum <= -money::kBookLimit || *sum >= money::kBookLimit) return std::nullopt;
  return FromScaled(*sum);
}

std::optional<ClAmount> ClAmount::PlusWithin64Bits(const ClAmount& other) const {
  const std::optional<int64_t> sum = money::CheckedAdd(ToScaled(), other.ToScaled());
  if (!sum) return std::nullopt;
  return FromScaled(*sum);
}

std::optional<ClAmount> ClAmount::MinusWithin64Bits(const ClAmount& other) const {
  const std::optional<int64_t> difference = money::CheckedSubtract(ToScaled(), other.ToScaled());
  if (!difference) return std::nullopt;
  return FromScaled(*difference);
}
