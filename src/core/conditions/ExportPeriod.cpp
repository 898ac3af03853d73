/*
 * Turns the month places into the aggregation period, then that period into the account-sum
 * iterator's find conditions. The conditions are an "at least start and at most end" pair,
 * optionally followed by an interim item and a closing item, each added alternative joined by or.
 */
#include "conditions/ExportPeriod.h"

#include <cstring>

namespace {

constexpr int16_t kInterimEndIndex = 6;
constexpr int32_t kInterimClosingOn = 1;

void SetItem(StFINDITEM& item, int16_t compare, int16_t value, int16_t join) {
  item.lItem = kFindItemPeriod;
  item.sCompare = compare;
  item.sValueType = kValueTypePeriod;
  item.sValue = value;
  item.sJoin = join;
}

}  // namespace

AggregationPeriod MakeAggregationPeriod(const MonthPlaces& places, int32_t interimClosing, int16_t introMonth) {
  AggregationPeriod period;
  period.startIndex = places.startIndex;
  period.endIndex = places.endIndex;
  // Only an interim flag of exactly 1 with a range ending at fiscal index 6 adds the interim
  // adjustment.
  period.interimAdjustment = interimClosing == kInterimClosingOn && period.endIndex == kInterimEndIndex;
  period.closingAdjustment = places.endsWithYear;
  period.startsAtBeginning = StartsAtBeginning(period.startIndex, introMonth);
  return period;
}

StFINDINFO BuildFindInfo(const AggregationPeriod& period) {
  StFINDINFO find;
  // Zeroing first leaves every item after the last used one blank.
  std::memset(&find, 0, sizeof(find));
  SetItem(find.aItem[0], kCompareAtLeast, period.startIndex, kJoinAnd);
  SetItem(find.aItem[1], kCompareAtMost, period.endIndex, kJoinLast);
  // lastEntry is the item carrying kJoinLast; each added alternative turns it to or before
  // stepping on. With both adjustments the items read: 0 at-least and, 1 at-most or, 2 interim or,
  // 3 closing last.
  int lastEntry = 1;
  if (period.interimAdjustment) {
    find.aItem[lastEntry].sJoin = kJoinOr;
    ++lastEntry;
    SetItem(find.aItem[lastEntry], kCompareEqual, kPeriodInterimAdjustment, kJoinLast);
  }
  if (period.closingAdjustment) {
    find.aItem[lastEntry].sJoin = kJoinOr;
    ++lastEntry;
    SetItem(find.aItem[lastEntry], kCompareEqual, kPeriodClosingAdjustment, kJoinLast);
  }
  return find;
}
