#pragma once
#include <cstdint>

// The overflow error of the amount arithmetic; its value is -1.
struct StAmountOverflow {
  int value = -1;
};

// A money value in sign-and-magnitude form: whole currency units, ten-thousandths, sign.
// Every operation is exact; nothing rounds. The checked addition refuses a magnitude of 10^18
// ten-thousandths or more; every operation refuses a result that a signed 64-bit scaled value
// cannot hold. Both raise StAmountOverflow and leave the operands unchanged.
class ClAmount {
public:
  static constexpr int64_t kScale = 10000;
  static constexpr int64_t kCheckedBound = 1000000000000000000LL;  // 10^18 ten-thousandths

  ClAmount() = default;
  explicit ClAmount(int64_t scaled);
  virtual ~ClAmount() = default;
  ClAmount(const ClAmount&) = default;
  ClAmount& operator=(const ClAmount&) = default;

  int64_t ToScaled() const;
  ClAmount& operator+=(const ClAmount& other);

  int64_t Whole() const { return m_llWhole; }
  uint32_t Fraction() const { return m_ulFraction; }
  int16_t Sign() const { return m_sSign; }

  friend ClAmount operator+(const ClAmount& left, const ClAmount& right);
  friend ClAmount operator-(const ClAmount& left, const ClAmount& right);
  friend ClAmount operator+(int64_t scaled, const ClAmount& amount);

private:
  void Normalise(int64_t scaled);

  int64_t m_llWhole = 0;
  uint32_t m_ulFraction = 0;
  int16_t m_sSign = 1;
};
