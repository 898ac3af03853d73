#pragma once
#include <cstdint>
#include <string>

#include "MemoryOutputFile.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

// As the export does it: the file opened at a path, the document written into it, the file
// closed. The writer's answer.
inline int WriteReportTo(ClReportWriter& writer, MemoryOutputFile& file, const StDATAINFO& data,
                         int16_t functionNo = 3, const std::string& path = "a.xml") {
  file.Open(path);
  const int written = writer.WriteReport(file, functionNo, data);
  file.Close();
  return written;
}
