#pragma once
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/ConditionDlgInput.h"

struct FiscalYear;
struct StDATAINFO;

// The conditions dialog's input for the selected data set: its facts and labels from the data
// set record, the fiscal year worked out once by the run and the proposed conditions. A host's
// path (empty for a run the user started, and for a host that fixed none) is decided here to
// be the fixed path, in place of the proposed one.
ConditionDlgInput MakeConditionDlgInput(const StDATAINFO& data, const FiscalYear& year, const std::string& hostPath,
                                        const AcceptedConditions& proposed);
