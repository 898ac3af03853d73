#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/FiscalYear.h"
#include "conditions/RememberedConditions.h"
#include "export/ClExportJob.h"
#include "platform/StDATAINFO.h"

// The export job's input as the run builds it once the dialog accepted the conditions: the
// data set's facts, the fiscal year worked out from them once, the accepted conditions and the
// program's identity. Every test and tool that runs the job builds its input here.
inline ExportInput BuildExportInput(const StDATAINFO& data, const StSHOHIZEIINFO* tax,
                                    const AcceptedConditions& accepted, int16_t functionNo,
                                    const std::string& editionName) {
  ExportInput input;
  input.data = &data;
  input.tax = tax;
  input.year = GetFiscalMonths(data.lStartDate, data.lEndDate);
  input.accepted = accepted;
  input.functionNo = functionNo;
  input.editionName = editionName;
  return input;
}

// The conditions the dialog proposes without a saved line (the data set's whole fiscal year),
// accepted with the given statement.
inline AcceptedConditions WholeFiscalYear(const StDATAINFO& data, int16_t statement, const std::string& path) {
  AcceptedConditions accepted =
      ProposeConditions(std::nullopt, GetFiscalMonths(data.lStartDate, data.lEndDate), path);
  accepted.statement = statement;
  return accepted;
}
