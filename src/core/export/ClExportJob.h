#pragma once
#include <cstdint>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/FiscalYear.h"
#include "conditions/PeriodConditions.h"
#include "platform/WindowHandle.h"
#include "report/SupportText.h"

class ClMessageBox;
class ClOutputFile;
class ClProgressTarget;
struct StDATAINFO;
struct StSHOHIZEIINFO;

// What one export is made from: the selected data set's facts as the run found them, the
// conditions the user accepted, and what the document names besides the data.
struct ExportInput {
  const StDATAINFO* data = nullptr;
  const StSHOHIZEIINFO* tax = nullptr;  // the consumption-tax settings; absent: amounts without tax
  FiscalYear year;                      // worked out once by the run
  AcceptedConditions accepted;
  int16_t functionNo = 0;               // written into the document
  std::string editionName;              // the default program name
  SupportText support;                  // read by the run before the export writes
};

// Where an export's effects go: the output file, which the caller owns and, once the job has
// answered, lets replace its target or discards (the job creates it at the accepted path once
// the aggregation has succeeded and closes it when the document ends); the warning boxes with
// the window that owns them (none: no box); and the progress bars (none: nothing moves).
struct ExportTargets {
  ClOutputFile* file = nullptr;
  ClMessageBox* messages = nullptr;
  HWND messageOwner = nullptr;
  ClProgressTarget* progress = nullptr;
};

// One export once the conditions are accepted: every account aggregated over the accepted
// months, the saved notes read when the statement settings ask for them, and the document
// written. The notes are read after the aggregation, the order in which the accounting library
// is asked; a failed aggregation reads none and writes no file at all.
class ClExportJob {
public:
  // The months as the dialog's month check placed them in the fiscal year. True when the whole
  // document is in the file.
  [[nodiscard]] static bool Run(const ExportInput& input, const MonthPlaces& places, const ExportTargets& targets);
  // For a caller that holds the months only as labels (the tools, the benchmark): places them
  // in the fiscal year, then exports as above; months outside the year export nothing.
  [[nodiscard]] static bool Run(const ExportInput& input, const ExportTargets& targets);
};
