#include "conditions/PeriodConditions.h"

#include <new>

#include "platform/ClAccPeriod.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"

namespace {

constexpr int16_t kMonthsPerYear = 12;
constexpr int16_t kFirstMonthLabel = 1;
constexpr int kNotInYear = -1;
constexpr int16_t kInterimEndIndex = 6;

int16_t CalendarMonth(int32_t date) { return static_cast<int16_t>(date % 10000 / 100); }

void SetItem(StFINDITEM& item, int16_t compare, int16_t value, int16_t join) {
  item.lItem = kFindItemPeriod;
  item.sCompare = compare;
  item.sValueType = kValueTypePeriod;
  item.sValue = value;
  item.sJoin = join;
}

bool IsMonthLabel(int16_t month) { return month >= kFirstMonthLabel && month <= kMonthsPerYear; }

// Position of a month label in the fiscal year (0 for its first month), or kNotInYear. A crossing
// year holds first..12 and then 1..lastMonth.
int PositionInYear(int16_t first, int16_t lastMonth, bool crossing, int16_t month) {
  if (crossing) {
    if (month >= first) return month - first;
    if (month <= lastMonth) return kMonthsPerYear - first + month;
    return kNotInYear;
  }
  return (month >= first && month <= lastMonth) ? month - first : kNotInYear;
}

}  // namespace

void GetFiscalMonths(int32_t startDate, int32_t endDate, int16_t* pFirst, int16_t* pLast) {
  int16_t first = CalendarMonth(startDate);
  int16_t last = CalendarMonth(endDate);
  ClAccPeriod* pPeriod = new (std::nothrow) ClAccPeriod();
  if (pPeriod == nullptr) return;
  int16_t closingDay = 0;
  pPeriod->SetPeriod(startDate, endDate);
  pPeriod->GetClosingDayByEndDate(endDate, 0, &closingDay);
  pPeriod->SetClosingDay(closingDay);
  pPeriod->GetAMonthByDate(startDate, &first, 0);
  delete pPeriod;
  if (last < first) last = static_cast<int16_t>(last + kCrossingMark);
  if (pFirst != nullptr) *pFirst = first;
  if (pLast != nullptr) *pLast = last;
}

void GetMonthIndexes(int16_t first, int16_t last, int16_t start, int16_t end, int16_t* pStartIndex,
                     int16_t* pEndIndex) {
  if (pStartIndex == nullptr || pEndIndex == nullptr) return;
  const int lastMonth = last % kCrossingMark;
  const bool crossing = last / kCrossingMark != 0;
  int startIndex = 1;
  if (start > first) startIndex = start - first + 1;
  if (start < first) startIndex = start - first + kMonthsPerYear + 1;
  int endIndex = 0;
  if (end > lastMonth) {
    endIndex = end - first + 1;
  } else {
    // Up to the last month, a crossing year's months lie in its second part.
    endIndex = crossing ? end - first + kMonthsPerYear + 1 : end - first + 1;
  }
  *pStartIndex = static_cast<int16_t>(startIndex);
  *pEndIndex = static_cast<int16_t>(endIndex);
}

void BuildFindInfo(StFINDINFO* pFind, const StDATAINFO* pData, int16_t start, int16_t end) {
  if (pFind == nullptr || pData == nullptr) return;
  int16_t first = 0;
  int16_t last = 0;
  GetFiscalMonths(pData->lStartDate, pData->lEndDate, &first, &last);
  int16_t startIndex = 0;
  int16_t endIndex = 0;
  GetMonthIndexes(first, last, start, end, &startIndex, &endIndex);

  SetItem(pFind->aItem[0], kCompareAtLeast, startIndex, kJoinAnd);
  SetItem(pFind->aItem[1], kCompareAtMost, endIndex, kJoinLast);
  int lastEntry = 1;
  if (pData->lInterimClosing == 1 && endIndex == kInterimEndIndex) {
    pFind->aItem[lastEntry].sJoin = kJoinOr;
    ++lastEntry;
    SetItem(pFind->aItem[lastEntry], kCompareEqual, kPeriodInterimAdjustment, kJoinLast);
  }
  if (end == last % kCrossingMark) {
    pFind->aItem[lastEntry].sJoin = kJoinOr;
    ++lastEntry;
    SetItem(pFind->aItem[lastEntry], kCompareEqual, kPeriodClosingAdjustment, kJoinLast);
  }
}

EnMonthCheck CheckMonthRange(int16_t first, int16_t last, int16_t start, int16_t end) {
  if (!IsMonthLabel(start)) return EnMonthCheck::FocusStart;
  if (!IsMonthLabel(end)) return EnMonthCheck::FocusEnd;
  const int16_t lastMonth = static_cast<int16_t>(last % kCrossingMark);
  const bool crossing = last / kCrossingMark != 0;
  const int startPosition = PositionInYear(first, lastMonth, crossing, start);
  const int endPosition = PositionInYear(first, lastMonth, crossing, end);
  if (startPosition != kNotInYear && endPosition != kNotInYear && startPosition <= endPosition) {
    return EnMonthCheck::Accepted;
  }
  // Within one calendar year the start month is always the one to fix. In a crossing year the
  // end month is, once the start lies in the year and the end does not follow it; except that
  // a start in the first part with an end outside the year still points at the start.
  if (!crossing || startPosition == kNotInYear) return EnMonthCheck::FocusStart;
  const bool startInFirstPart = start >= first;
  if (startInFirstPart && endPosition == kNotInYear) return EnMonthCheck::FocusStart;
  return EnMonthCheck::FocusEnd;
}
