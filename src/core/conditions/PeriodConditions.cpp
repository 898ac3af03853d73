#include "conditions/PeriodConditions.h"

#include <memory>
#include <new>

#include "platform/ClAccPeriod.h"

namespace {

constexpr int16_t kMonthsPerYear = 12;
constexpr int16_t kFirstMonthLabel = 1;
constexpr int kNotInYear = -1;

int16_t CalendarMonth(int32_t date) { return static_cast<int16_t>(date % 10000 / 100); }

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

LastMonth SplitCrossingMark(int16_t markedLabel) {
  LastMonth last;
  last.month = static_cast<int16_t>(markedLabel % kCrossingMark);
  last.crossing = markedLabel / kCrossingMark != 0;
  return last;
}

void GetFiscalMonths(int32_t startDate, int32_t endDate, int16_t* pFirst, int16_t* pLast) {
  int16_t first = CalendarMonth(startDate);
  int16_t last = CalendarMonth(endDate);
  const std::unique_ptr<ClAccPeriod> period(new (std::nothrow) ClAccPeriod());
  if (!period) return;
  int16_t closingDay = 0;
  period->SetPeriod(startDate, endDate);
  period->GetClosingDayByEndDate(endDate, 0, &closingDay);
  period->SetClosingDay(closingDay);
  period->GetAMonthByDate(startDate, &first, 0);
  if (last < first) last = static_cast<int16_t>(last + kCrossingMark);
  if (pFirst != nullptr) *pFirst = first;
  if (pLast != nullptr) *pLast = last;
}

void GetMonthIndexes(int16_t first, LastMonth last, int16_t start, int16_t end, int16_t* pStartIndex,
                     int16_t* pEndIndex) {
  if (pStartIndex == nullptr || pEndIndex == nullptr) return;
  const int lastMonth = last.month;
  const bool crossing = last.crossing;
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

EnMonthCheck CheckMonthRange(int16_t first, LastMonth last, int16_t start, int16_t end) {
  if (!IsMonthLabel(start)) return EnMonthCheck::FocusStart;
  if (!IsMonthLabel(end)) return EnMonthCheck::FocusEnd;
  const int16_t lastMonth = last.month;
  const bool crossing = last.crossing;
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
