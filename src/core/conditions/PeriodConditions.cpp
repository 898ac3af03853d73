#include "conditions/PeriodConditions.h"

#include "conditions/FiscalYear.h"

namespace {

constexpr int kFirstFiscalIndex = 1;

}  // namespace

std::optional<MonthPlaces> GetMonthIndexes(const FiscalYear& year, int16_t start, int16_t end) {
  const std::optional<int> startPlace = year.IndexOf(start);
  const std::optional<int> endPlace = year.IndexOf(end);
  if (!startPlace || !endPlace) return std::nullopt;
  MonthPlaces places;
  places.startIndex = static_cast<int16_t>(*startPlace + kFirstFiscalIndex);
  places.endIndex = static_cast<int16_t>(*endPlace + kFirstFiscalIndex);
  places.endsWithYear = end == year.lastMonth;
  return places;
}

EnMonthCheck CheckMonthRange(const FiscalYear& year, int16_t start, int16_t end) {
  if (!IsMonthLabel(start)) return EnMonthCheck::FocusStart;
  if (!IsMonthLabel(end)) return EnMonthCheck::FocusEnd;
  const std::optional<int> startPlace = year.IndexOf(start);
  const std::optional<int> endPlace = year.IndexOf(end);
  if (startPlace && endPlace && *startPlace <= *endPlace) return EnMonthCheck::Accepted;
  // Within one calendar year the start month is always the one to fix. In a crossing year the
  // end month is, once the start lies in the year and the end does not follow it; except that
  // a start in the first part with an end outside the year still points at the start.
  if (!year.crossing || !startPlace) return EnMonthCheck::FocusStart;
  const bool startInFirstPart = start >= year.firstMonth;
  if (startInFirstPart && !endPlace) return EnMonthCheck::FocusStart;
  return EnMonthCheck::FocusEnd;
}
