#pragma once
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/ConditionDlgInput.h"

struct FiscalYear;
struct StDATAINFO;

// The conditions dialog's input for the selected data set: its facts and labels from the data
// set record, the fiscal year worked out once by the run, the host's path (empty for a run the
// user started) and the proposed conditions.
ConditionDlgInput MakeConditionDlgInput(const StDATAINFO& data, const FiscalYear& year, const std::string& hostPath,
                                        const AcceptedConditions& proposed);
