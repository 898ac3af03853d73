#pragma once
#include <cstdint>

#include "aggregate/AggregationPeriod.h"
#include "conditions/PeriodConditions.h"
#include "platform/StFINDINFO.h"

// The accepted months as the aggregation sums them, from their places in the fiscal year (found
// once, by the dialog's month check or by GetMonthIndexes): the adjustment periods that join them
// (the interim's when the data set closes one (interimClosing 1) and the range ends with its
// sixth month, the closing's when the range ends with the fiscal year's last month), and
// whether the period opens with the data set's bookkeeping, which depends on its introduction
// month.
AggregationPeriod MakeAggregationPeriod(const MonthPlaces& places, int32_t interimClosing, int16_t introMonth);

// The find conditions of the account-sum iterator for the period: period at least the start
// index and at most the end index, or the interim period, or the closing period, in this order.
StFINDINFO BuildFindInfo(const AggregationPeriod& period);
