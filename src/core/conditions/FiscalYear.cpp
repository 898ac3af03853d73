#include "conditions/FiscalYear.h"

#include "conditions/PeriodConditions.h"

FiscalYear MakeFiscalYear(int32_t startDate, int32_t endDate) {
  FiscalYear year;
  year.startDate = startDate;
  year.endDate = endDate;
  GetFiscalMonths(startDate, endDate, &year.firstMonth, &year.lastMonth);
  return year;
}
