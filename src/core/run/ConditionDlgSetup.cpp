/*
 * Fills the conditions dialog's input from the data set record, the run's fiscal year and the
 * proposed conditions, and lets a host's path replace the proposed one.
 */
#include "run/ConditionDlgSetup.h"

#include <cstring>

#include "run/RunLabels.h"
#include "conditions/FiscalYear.h"
#include "platform/StDATAINFO.h"

ConditionDlgInput MakeConditionDlgInput(const StDATAINFO& data, const FiscalYear& year, const std::string& hostPath,
                                        const AcceptedConditions& proposed) {
  ConditionDlgInput input;
  input.fiscalYear = year;
  input.introMonth = data.sIntroMonth;
  input.pastData = data.sIntroMonth == kIntroMonthPastResults;
  input.companiesAct = static_cast<int16_t>(data.cCompaniesAct);
  input.companyLabel =
      FormatCompanyLabel(std::string(data.szCompanyName, strnlen(data.szCompanyName, sizeof(data.szCompanyName))));
  input.periodLabel = FormatPeriodLabel(year.startDate, year.endDate);
  input.proposed = proposed;
  input.pathFixed = !hostPath.empty();
  if (input.pathFixed) input.proposed.outputPath = hostPath;
  return input;
}
