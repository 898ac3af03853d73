#pragma once
#include <cstdint>

#include "conditions/PeriodConditions.h"

// The selected data set's fiscal year: its first and last day and the labels of its first and
// last month. A run works it out once and hands it to the dialog and the export.
struct FiscalYear {
  int32_t startDate = 0;  // yyyymmdd
  int32_t endDate = 0;
  int16_t firstMonth = 0;
  LastMonth lastMonth;
};

// Through the accounting library's closing-day rule, as GetFiscalMonths does.
FiscalYear MakeFiscalYear(int32_t startDate, int32_t endDate);

// The chosen start and end labels placed in the year, through GetMonthIndexes. A run places
// them once: the dialog's month check does, or the export for a caller that holds only labels;
// below that, nothing looks at the labels again.
MonthPlaces PlaceMonths(const FiscalYear& year, int16_t start, int16_t end);
