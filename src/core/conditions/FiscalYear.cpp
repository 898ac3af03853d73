#include "conditions/FiscalYear.h"

FiscalYear MakeFiscalYear(int32_t startDate, int32_t endDate) {
  FiscalYear year;
  year.startDate = startDate;
  year.endDate = endDate;
  int16_t markedLast = 0;
  GetFiscalMonths(startDate, endDate, &year.firstMonth, &markedLast);
  year.lastMonth = SplitCrossingMark(markedLast);
  return year;
}

MonthPlaces PlaceMonths(const FiscalYear& year, int16_t start, int16_t end) {
  MonthPlaces places;
  GetMonthIndexes(year.firstMonth, year.lastMonth, start, end, &places.startIndex, &places.endIndex);
  places.endsWithYear = end == year.lastMonth.month;
  return places;
}
