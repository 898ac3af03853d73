#include "conditions/FiscalYear.h"

#include <memory>
#include <new>

#include "platform/ClAccPeriod.h"

namespace {

constexpr int16_t kFirstMonthLabel = 1;
constexpr int16_t kMonthsPerYear = 12;
// The accounting library's form of a last month in the next calendar year: its label plus this.
constexpr int16_t kCrossingMark = 100;

int16_t CalendarMonth(int32_t date) { return static_cast<int16_t>(date % 10000 / 100); }

}  // namespace

bool IsMonthLabel(int16_t month) { return month >= kFirstMonthLabel && month <= kMonthsPerYear; }

std::optional<int> FiscalYear::IndexOf(int16_t month) const {
  if (!IsMonthLabel(month)) return std::nullopt;
  if (crossing) {
    if (month >= firstMonth) return month - firstMonth;
    if (month <= lastMonth) return kMonthsPerYear - firstMonth + month;
    return std::nullopt;
  }
  if (month >= firstMonth && month <= lastMonth) return month - firstMonth;
  return std::nullopt;
}

FiscalYear GetFiscalMonths(int32_t startDate, int32_t endDate) {
  FiscalYear year;
  year.startDate = startDate;
  year.endDate = endDate;
  int16_t first = CalendarMonth(startDate);
  const int16_t last = CalendarMonth(endDate);
  const std::unique_ptr<ClAccPeriod> period(new (std::nothrow) ClAccPeriod());
  if (!period) return year;
  int16_t closingDay = 0;
  // The period object's answers are not examined: what it cannot work out stays as proposed
  // (closing day 0, the first month's calendar month).
  period->SetPeriod(startDate, endDate);
  period->GetClosingDayByEndDate(endDate, 0, &closingDay);
  period->SetClosingDay(closingDay);
  period->GetAMonthByDate(startDate, &first, 0);
  // Only the first month follows the closing-day rule; the last is the end date's calendar
  // month, in the library's marked form when it comes before the first. The mark is read back
  // here, so no one else sees it.
  const int16_t markedLast = last < first ? static_cast<int16_t>(last + kCrossingMark) : last;
  year.firstMonth = first;
  year.lastMonth = static_cast<int16_t>(markedLast % kCrossingMark);
  year.crossing = markedLast / kCrossingMark != 0;
  return year;
}
