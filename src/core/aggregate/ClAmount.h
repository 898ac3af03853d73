#pragma once
#include <cstdint>
#include <optional>

// Money, in one place: amounts are signed 64-bit integers in ten-thousandths of the currency
// unit (the scaled form the accounting libraries deliver and the rows carry). Every checked
// operation tests before it computes and answers an empty result instead of overflowing.
namespace money {

constexpr int64_t kScale = 10000;
// The books' limit: a sum whose magnitude reaches 10^18 ten-thousandths (10^14 units) is refused.
constexpr int64_t kBookLimit = 1000000000000000000LL;

// Whole currency units, truncated toward zero: the fraction is dropped, never rounded.
constexpr int64_t WholeUnits(int64_t scaled) { return scaled / kScale; }

// Sum and difference within the signed 64-bit range; empty when they would leave it.
[[nodiscard]] inline std::optional<int64_t> CheckedAdd(int64_t left, int64_t right) {
  int64_t sum = 0;
  if (__builtin_add_overflow(left, right, &sum)) return std::nullopt;
  return sum;
}

[[nodiscard]] inline std::optional<int64_t> CheckedSubtract(int64_t left, int64_t right) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(left, right, &difference)) return std::nullopt;
  return difference;
}

}  // namespace money

// A money value in sign-and-magnitude form: whole currency units, ten-thousandths, sign. Every
// operation is exact; nothing rounds and nothing changes its operands. Which limit an operation
// is checked against is in its name: the books' limit of 10^18 ten-thousandths, or only what a
// signed 64-bit scaled value can hold (whose most negative value has no magnitude and is refused).
class ClAmount {
public:
  ClAmount() = default;

  // Empty for the most negative 64-bit value.
  [[nodiscard]] static std::optional<ClAmount> FromScaled(int64_t scaled);

  int64_t ToScaled() const { return (m_llWhole * money::kScale + m_ulFraction) * m_sSign; }

  [[nodiscard]] std::optional<ClAmount> PlusWithinBookLimit(const ClAmount& other) const;
  [[nodiscard]] std::optional<ClAmount> PlusWithin64Bits(const ClAmount& other) const;
  [[nodiscard]] std::optional<ClAmount> MinusWithin64Bits(const ClAmount& other) const;

  int64_t Whole() const { return m_llWhole; }
  uint32_t Fraction() const { return m_ulFraction; }
  int16_t Sign() const { return m_sSign; }

private:
  int64_t m_llWhole = 0;
  uint32_t m_ulFraction = 0;
  int16_t m_sSign = 1;
};
