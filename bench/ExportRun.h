#pragma once
#include <cstddef>
#include <string>

#include "export/ClExportJob.h"
#include "platform/StDATAINFO.h"

class ClOutputFile;

// One export as the program makes it once the conditions are accepted, through the same export
// job: aggregate every account of the selected data set over the whole fiscal year, write the
// report, release the rows. No progress dialog and no message boxes: those are window costs,
// not the export's.
class ExportRun {
public:
  // Loads a synthetic book of accountCount accounts into the stand-in (the process has one).
  // Empty when loaded, else the stand-in's reason.
  static std::string LoadBook(std::size_t accountCount);

  ExportRun();

  // True when the aggregation and the whole document succeeded.
  bool Run(ClOutputFile& file, const std::string& path) const;

private:
  StDATAINFO m_data;
  ExportInput m_input;
};
