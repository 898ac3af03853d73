#pragma once
#include <cstdint>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/FiscalYear.h"

// Everything the conditions dialog is given, filled by the run before the dialog opens: the
// selected data set's facts, the two labels it shows and the conditions it proposes first,
// with the output path it starts from. The dialog reads nothing else and returns
// AcceptedConditions.
struct ConditionDlgInput {
  FiscalYear fiscalYear;
  int16_t introMonth = 0;    // fiscal index of the month the program was introduced; 0 = none
  bool pastData = false;     // past-results data: never exported
  int16_t companiesAct = 0;  // 1 when the data set was converted for the Companies Act
  std::string companyLabel;  // " name", shown as the company
  std::string periodLabel;   // " yyyy/mm/dd～yyyy/mm/dd", shown as the fiscal year
  // The months, statement and path shown first; the path is the one a host fixed, if any.
  AcceptedConditions proposed;
  // A host fixed the path: it cannot be edited or browsed, and an existing file is replaced
  // without the question.
  bool pathFixed = false;
};
