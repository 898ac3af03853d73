// The stand-in's JSON: whatever books it loads are aggregated and written as the run does it,
// and the report must be sound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ClMemoryOutputFile.h"
#include "ClStandinModel.h"
#include "FuzzCheck.h"
#include "ReportCheck.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/NoteLines.h"
#include "aggregate/StACCOUNTSUM.h"
#include "app/SelectedDataSet.h"
#include "conditions/FiscalYear.h"
#include "conditions/PeriodConditions.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "report/ClReportWriter.h"

namespace {

constexpr int16_t kFunctionNo = 7;
constexpr char kReportEnd[] = "</REPORT>\r\n";

// SUPPORT.INF is read from the current folder: an empty folder of this process's own.
char g_folder[] = "/tmp/fuzz_standin_exportXXXXXX";

void RemoveFolder() {
  if (chdir("/") == 0) rmdir(g_folder);
}

const bool kInFolder = [] {
  if (mkdtemp(g_folder) == nullptr || chdir(g_folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  return true;
}();

// The JSON without what would reach outside the process or only make it wait: the trace file (a
// fuzzed name could point anywhere on the disk), the fault that crashes on purpose and the
// library's latency.
std::string WithoutSideEffects(const std::string& text) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return text;
  document.erase("trace");
  const auto dataSets = document.find("dataSets");
  if (dataSets != document.end() && dataSets->is_array()) {
    for (nlohmann::json& dataSet : *dataSets) {
      if (!dataSet.is_object()) continue;
      dataSet.erase("latency");
      const auto faults = dataSet.find("faults");
      if (faults != dataSet.end() && faults->is_object()) faults->erase("crashInMoveNext");
    }
  }
  return document.dump();
}

// The rows of one export, freed as the run frees them at its end.
struct RowList {
  RowList() = default;
  RowList(const RowList&) = delete;
  RowList& operator=(const RowList&) = delete;
  ~RowList() {
    for (StACCOUNTSUM* row : rows) std::free(row);
  }
  std::list<StACCOUNTSUM*> rows;
};

// One export over the labels start to end, as the run makes it once the conditions are taken.
void Export(const StDATAINFO& info, int taxFlag, int16_t start, int16_t end, int16_t statement) {
  StFINDINFO find;
  std::memset(&find, 0, sizeof(find));
  BuildFindInfo(&find, &info, start, end);
  RowList owned;
  std::list<StACCOUNTSUM*>& rows = owned.rows;
  ClAggregator aggregator;
  aggregator.m_pRows = &rows;
  if (aggregator.Aggregate(taxFlag, &find, &info)) {
    for (const StACCOUNTSUM* row : rows) {
      FUZZ_CHECK(row->kind != 1, "no row for an account that makes none");
      FUZZ_CHECK(std::memchr(row->formalName, 0, sizeof(row->formalName)) != nullptr, "names end in a zero");
      FUZZ_CHECK(std::memchr(row->altName, 0, sizeof(row->altName)) != nullptr, "second names end in a zero");
    }
    signed char disp[kNoteDispCount];
    std::vector<std::string> lines;
    ClMemoryOutputFile file;
    ClReportWriter report;
    report.m_pRows = &rows;
    report.m_pFile = &file;
    report.m_sStatement = statement;
    report.m_strEditionName = "EDITION";
    if (aggregator.IsInputMode() && aggregator.IsNoteOn()) {
      std::memset(disp, 0, sizeof(disp));
      aggregator.GetNoteDisp(disp);
      std::string text;
      aggregator.GetNoteText(text);
      lines = SplitNoteLines(text);
      report.m_pNoteLines = &lines;
      report.m_pNoteDisp = disp;
      report.m_bNotes = 1;
    }
    const int written = report.WriteReport("report.xml", kFunctionNo, &info);
    const std::string& bytes = file.Bytes();
    // Books the statements cannot show (retained earnings without a net income line, sums
    // beyond 64 bits) fail the report; what was written is still whole lines of whole
    // characters, and the run deletes it.
    FUZZ_CHECK(report_check::LayoutFault(bytes).empty(), "one element per line, even in a failed report");
    FUZZ_CHECK(report_check::Cp932ToUtf8(bytes).has_value(), "code page 932, even in a failed report");
    if (!written) return;
    FUZZ_CHECK(bytes.size() >= std::strlen(kReportEnd) &&
                   bytes.compare(bytes.size() - std::strlen(kReportEnd), std::string::npos, kReportEnd) == 0,
               "the report is complete");
    const std::string fault = report_check::ReportFault(bytes);
    if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
    FUZZ_CHECK(fault.empty(), "the report is code page 932, one element per line and well-formed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromText(WithoutSideEffects(std::string(reinterpret_cast<const char*>(data), size)), g_folder);
  if (!model.IsLoaded()) return 0;
  FUZZ_CHECK(model.FailureReason().empty(), "a loaded file has no failure reason");

  ClSetData* setData = nullptr;
  StDATAINFO info;
  if (!ReadSelectedDataInfo(&setData, &info)) return 0;
  StSHOHIZEIINFO tax;
  std::memset(&tax, 0, sizeof(tax));
  ReadShohizeiInfo(&tax, info.szDataID);
  const int taxFlag = tax.cTaxFlag != 0 ? 1 : 0;
  const FiscalYear year = MakeFiscalYear(info.lStartDate, info.lEndDate);
  const int16_t first = year.firstMonth;
  const int16_t last = static_cast<int16_t>(year.lastMonth % kCrossingMark);
  if (CheckMonthRange(year.firstMonth, year.lastMonth, first, last) != EnMonthCheck::Accepted) return 0;
  // The whole year with the first equity statement, the last month alone with the second.
  Export(info, taxFlag, first, last, 1);
  Export(info, taxFlag, last, last, 2);
  return 0;
}
