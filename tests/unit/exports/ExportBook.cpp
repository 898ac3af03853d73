// Writes the report of one data set of a stand-in book to a file, natively, as the program
// would after the proposed conditions are accepted: the whole fiscal year, the shareholders'
// equity statement, the notes when the saved settings ask for them. It gives the schema and
// tie-out checks real documents from books that the Wine runs do not cover.
//   bel_export_book STANDIN_JSON DATA_NUMBER OUTPUT_XML
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "ClStandinModel.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/NoteLines.h"
#include "aggregate/NoteSettings.h"
#include "aggregate/StACCOUNTSUM.h"
#include "app/SelectedDataSet.h"
#include "conditions/PeriodConditions.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "report/ClReportWriter.h"
#include "report/ClStdioOutputFile.h"

namespace {
constexpr int kUsage = 2;
constexpr int kFailed = 1;
constexpr int16_t kFunctionNo = 3;        // started by hand
constexpr int16_t kShareholdersEquity = 1;
constexpr int kDecimalBase = 10;

// Frees the aggregated rows on every way out.
struct RowList {
  std::list<StACCOUNTSUM*> rows;
  ~RowList() {
    for (StACCOUNTSUM* row : rows) std::free(row);
  }
};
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
  ReadSelectedDataInfo(&setData, &data);
  const auto dataNo = static_cast<int32_t>(std::strtol(argv[2], nullptr, kDecimalBase));
  if (setData == nullptr || !FindDataInfoByNumber(setData, dataNo, &data)) {
    std::fprintf(stderr, "%s: no data set number %d\n", argv[1], static_cast<int>(dataNo));
    return kFailed;
  }
  StSHOHIZEIINFO tax;
  std::memset(&tax, 0, sizeof(tax));
  ReadShohizeiInfo(&tax, data.szDataID);

  int16_t first = 0;
  int16_t last = 0;
  GetFiscalMonths(data.lStartDate, data.lEndDate, &first, &last);
  StFINDINFO find;
  std::memset(&find, 0, sizeof(find));
  // The dialog offers the months by their labels; the crossing mark is not part of a label.
  BuildFindInfo(&find, &data, first, static_cast<int16_t>(last % kCrossingMark));

  RowList rows;
  ClAggregator aggregator;
  aggregator.m_pRows = &rows.rows;
  if (!aggregator.Aggregate(tax.cTaxFlag != 0 ? 1 : 0, &find, &data)) {
    std::fprintf(stderr, "%s: the aggregation failed\n", argv[1]);
    return kFailed;
  }

  ClStdioOutputFile file;
  ClReportWriter report;
  report.m_pRows = &rows.rows;
  report.m_pFile = &file;
  report.m_sStatement = kShareholdersEquity;
  report.m_strEditionName = "ベルカノ１８ TRIDE";
  signed char noteDisp[kNoteDispCount] = {};
  std::vector<std::string> noteLines;
  if (aggregator.IsInputMode() && aggregator.IsNoteOn()) {
    aggregator.GetNoteDisp(noteDisp);
    std::string noteText;
    aggregator.GetNoteText(noteText);
    noteLines = SplitNoteLines(noteText);
    report.m_pNoteLines = &noteLines;
    report.m_pNoteDisp = noteDisp;
    report.m_bNotes = 1;
  }
  if (!report.WriteReport(argv[3], kFunctionNo, &data)) {
    std::fprintf(stderr, "%s: the report could not be written\n", argv[3]);
    return kFailed;
  }
  return 0;
}
