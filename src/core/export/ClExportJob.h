#pragma once
#include <cstdint>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/FiscalYear.h"
#include "platform/WindowHandle.h"
#include "report/SupportText.h"

class ClMessageSink;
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

// Where an export's effects go: the output file (created at the accepted path once the
// aggregation has succeeded, closed when the document ends), the warning boxes with the
// window that owns them (none: no box), and the progress bars (none: nothing moves).
struct ExportTargets {
  ClOutputFile* file = nullptr;
  ClMessageSink* messages = nullptr;
  HWND messageOwner = nullptr;
  ClProgressTarget* progress = nullptr;
};

// One export once the conditions are accepted: the accepted months placed in the fiscal year,
// every account aggregated over them, the saved notes read when the statement settings ask for
// them, and the document written. A failed aggregation writes no file at all.
class ClExportJob {
public:
  // 1 when the whole document is in the file, 0 otherwise.
  static int Run(const ExportInput& input, const ExportTargets& targets);
};
