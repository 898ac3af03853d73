#pragma once
#include <cstdint>

// The chosen months as the aggregation sums them: the amount slots of the fiscal indexes from
// start to end, the adjustment periods that join them, and whether the period opens with the
// data set's bookkeeping (income-statement openings then come from the opening slot, and no
// profit brought forward is carried in).
struct AggregationPeriod {
  int16_t startIndex = 0;  // fiscal index 1 to 12
  int16_t endIndex = 0;
  bool closingAdjustment = false;  // the period ends with the fiscal year's last month
  bool interimAdjustment = false;  // the data set closes an interim and the period ends with its sixth month
  bool startsAtBeginning = false;
};

// Whether a period starting with fiscal index start begins with the data set's bookkeeping:
// with an introduction month, any start up to it; without one, the first month.
bool StartsAtBeginning(int16_t start, int16_t introMonth);
