#pragma once
#include <cstdint>

// The selected data set's fiscal year: its first and last day and the labels of its first and
// last month (the last with the crossing mark when the year runs into the next calendar year).
// A run works it out once and hands it to the dialog and the export.
struct FiscalYear {
  int32_t startDate = 0;  // yyyymmdd
  int32_t endDate = 0;
  int16_t firstMonth = 0;
  int16_t lastMonth = 0;
};

// Through the accounting library's closing-day rule, as GetFiscalMonths does.
FiscalYear MakeFiscalYear(int32_t startDate, int32_t endDate);
