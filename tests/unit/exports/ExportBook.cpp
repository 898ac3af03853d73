// Writes the report of one data set of a stand-in book to a file, natively, through the export
// job as the program does after the proposed conditions are accepted: the whole fiscal year,
// the shareholders' equity statement, the notes when the saved settings ask for them. It gives
// the schema and tie-out checks real documents from books that the Wine runs do not cover.
//   bel_export_book STANDIN_JSON DATA_NUMBER OUTPUT_XML
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ClStandinModel.h"
#include "run/SelectedDataSet.h"
#include "ExportInputBuilder.h"
#include "export/ClExportJob.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "report/ClStdioOutputFile.h"

namespace {
constexpr int kUsage = 2;
constexpr int kFailed = 1;
constexpr int16_t kFunctionNo = 3;        // started by hand
constexpr int16_t kShareholdersEquity = 1;
constexpr int kDecimalBase = 10;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bel_export_book STANDIN_JSON DATA_NUMBER OUTPUT_XML\n");
    return kUsage;
  }
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromFile(argv[1]);
  if (!model.IsLoaded()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], model.FailureReason().c_str());
    return kFailed;
  }
  ClSetData* setData = nullptr;
  StDATAINFO data;
  // Only to bind the data manager's data-set object: the number asked for is looked up below.
  static_cast<void>(ReadSelectedDataInfo(&setData, &data));
  const auto dataNo = static_cast<int32_t>(std::strtol(argv[2], nullptr, kDecimalBase));
  if (setData == nullptr || !FindDataInfoByNumber(setData, dataNo, &data)) {
    std::fprintf(stderr, "%s: no data set number %d\n", argv[1], static_cast<int>(dataNo));
    return kFailed;
  }
  StSHOHIZEIINFO tax;
  std::memset(&tax, 0, sizeof(tax));
  // Not examined, as in the run: settings that cannot be read leave the record zero.
  static_cast<void>(ReadShohizeiInfo(&tax, data.szDataID));

  const ExportInput input = BuildExportInput(data, &tax, WholeFiscalYear(data, kShareholdersEquity, argv[3]),
                                            kFunctionNo, "ベルカノ１８ TRIDE");
  ClStdioOutputFile file;
  ExportTargets targets;
  targets.file = &file;
  if (!ClExportJob::Run(input, targets)) {
    std::fprintf(stderr, "%s: the export failed\n", argv[3]);
    return kFailed;
  }
  return 0;
}
