#pragma once
#include <cstdint>

struct FiscalYear;
struct StFINDINFO;

// The accepted months placed in the fiscal year, worked out once per run: the fiscal indexes
// of the first and last month and the adjustment periods that belong to the range. The find
// conditions of the account-sum iterator and the aggregation's period are both made from it.
struct ChosenPeriod {
  int16_t startIndex = 0;  // fiscal index 1 to 12
  int16_t endIndex = 0;
  bool closingAdjustment = false;  // the range ends with the fiscal year's last month
  bool interimAdjustment = false;  // the data set closes an interim and the range ends with its sixth month
};

// From the month labels the user accepted; interimClosing is the data set's interim flag.
ChosenPeriod MakeChosenPeriod(const FiscalYear& year, int16_t startMonth, int16_t endMonth, int32_t interimClosing);

// Period at least the start index and at most the end index, or the interim period, or the
// closing period, in this order.
StFINDINFO MakeFindInfo(const ChosenPeriod& period);
