#pragma once
#include <cstdint>
#include <string>

// Money as the accounting data carries it: signed 64-bit ten-thousandths of the currency unit.
// standin.json writes amounts as decimal strings so that no value passes through floating point.
class ClStandinAmount {
public:
  static constexpr int kMaxDecimals = 4;
  static constexpr int64_t kUnitsPerCurrency = 10000;

  // "-1234.5" -> -12345000. Accepts an optional leading minus, at least one digit, and an
  // optional point followed by one to four digits. Anything else, or a value outside int64,
  // answers false and leaves *value.
  static bool Parse(const std::string& text, int64_t* value);
};
