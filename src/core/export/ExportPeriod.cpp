/*
 * Copies the chosen fiscal indexes and adjustment flags unchanged; only the opening flag is
 * computed, from the start index and the introduction month.
 */
#include "export/ExportPeriod.h"

#include "conditions/ChosenPeriod.h"

AggregationPeriod MakeAggregationPeriod(const ChosenPeriod& chosen, int16_t introMonth) {
  AggregationPeriod period;
  period.startIndex = chosen.startIndex;
  period.endIndex = chosen.endIndex;
  period.closingAdjustment = chosen.closingAdjustment;
  period.interimAdjustment = chosen.interimAdjustment;
  period.startsAtBeginning = StartsAtBeginning(chosen.startIndex, introMonth);
  return period;
}
