#pragma once
#include <cstdint>
#include <optional>

// A month label, the number 1 to 12 under which the accounting library names a month.
bool IsMonthLabel(int16_t month);

// The selected data set's fiscal year: its first and last day and the labels of its first and
// last month. A run works it out once and hands it to the dialog and the export; every check
// and every placing of a month asks it where the month lies.
struct FiscalYear {
  int32_t startDate = 0;  // yyyymmdd
  int32_t endDate = 0;
  int16_t firstMonth = 0;
  int16_t lastMonth = 0;
  bool crossing = false;  // the year runs into the next calendar year to reach its last month

  // The month's place in the year, 0 for its first month; none for a month outside it. A
  // crossing year holds firstMonth..12 and then 1..lastMonth.
  std::optional<int> IndexOf(int16_t month) const;
};

// The fiscal year of the given days, its first month through the accounting library's
// closing-day rule; the months stay 0 when the library's period object cannot be made.
FiscalYear GetFiscalMonths(int32_t startDate, int32_t endDate);
