/*
 * Decides from the introduction month whether a period's starting fiscal index opens the
 * bookkeeping.
 */
#include "aggregate/AggregationPeriod.h"

namespace {

constexpr int16_t kFirstFiscalIndex = 1;
constexpr int16_t kNoIntroMonth = 0;

}  // namespace

bool StartsAtBeginning(int16_t start, int16_t introMonth) {
  return introMonth != kNoIntroMonth ? start <= introMonth : start == kFirstFiscalIndex;
}
