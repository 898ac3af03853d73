#pragma once
#include <cstdint>

#include "aggregate/AggregationPeriod.h"

struct ChosenPeriod;

// The aggregation's period of the chosen months: the same fiscal indexes and adjustment
// periods as the find conditions, and whether the period opens with the data set's
// bookkeeping, which depends on its introduction month.
AggregationPeriod MakeAggregationPeriod(const ChosenPeriod& chosen, int16_t introMonth);
