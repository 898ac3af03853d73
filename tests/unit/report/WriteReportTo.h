#pragma once
#include <cstdint>
#include <string>

#include "MemoryOutputFile.h"
#include "aggregate/ClAccountRowList.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

// As the export does it: a writer made for the rows, the file opened at a path, the document
// written into it, the file closed. The writer's answer.
inline bool WriteReportTo(const ClAccountRowList& rows, const ReportContent& content, const ReportOutlets& outlets,
                          MemoryOutputFile& file, const StDATAINFO& data, int16_t functionNo = 3,
                          const std::string& path = "a.xml") {
  ClReportWriter writer(rows, content, outlets);
  static_cast<void>(file.Open(path));  // a file that does not open fails the document
  const bool written = writer.WriteReport(file, functionNo, data);
  static_cast<void>(file.Close());     // the memory file's close has nothing to tell
  return written;
}
