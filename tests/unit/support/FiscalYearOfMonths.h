#pragma once
#include <cstdint>

#include "conditions/FiscalYear.h"

// A fiscal year given by its first and last month label, as the checks see it, without asking
// the accounting library; it crosses into the next calendar year when its last month comes
// before its first.
inline FiscalYear FiscalYearOfMonths(int16_t first, int16_t last) {
  FiscalYear year;
  year.firstMonth = first;
  year.lastMonth = last;
  year.crossing = last < first;
  return year;
}
