// The stand-in's JSON: whatever books it loads are aggregated and written as the run does it,
// and the report must be sound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "MemoryOutputFile.h"
#include "ClStandinModel.h"
#include "FuzzCheck.h"
#include "ReportCheck.h"
#include "aggregate/ClAccountRowList.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/StACCOUNTSUM.h"
#include "run/SelectedDataSet.h"
#include "ExportInputBuilder.h"
#include "conditions/FiscalYear.h"
#include "conditions/PeriodConditions.h"
#include "export/ClExportJob.h"
#include "conditions/ExportPeriod.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"

namespace {

constexpr int16_t kFunctionNo = 7;
constexpr char kReportEnd[] = "</REPORT>\r\n";

// SUPPORT.INF is read from the program's folder: an empty folder of this process's own.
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

// One export over the labels start to end, as the run makes it once the conditions are taken:
// the rows as the export job aggregates them, checked on their own, then the job itself.
void Export(const StDATAINFO& info, const StSHOHIZEIINFO& tax, const FiscalYear& year, int16_t start, int16_t end,
            int16_t statement) {
  const ExportInput input =
      BuildExportInput(info, &tax, {start, end, statement, "report.xml"}, kFunctionNo, "EDITION");
  const std::optional<MonthPlaces> places = GetMonthIndexes(year, start, end);
  FUZZ_CHECK(places.has_value(), "months the check accepts lie in the year");
  const AggregationPeriod period = MakeAggregationPeriod(*places, info.lInterimClosing, info.sIntroMonth);
  ClAccountRowList rows;
  ClAggregator aggregator(rows, nullptr);
  const bool aggregated = aggregator.Aggregate(tax.cTaxFlag != 0 ? 1 : 0, BuildFindInfo(period), period);
  for (const StACCOUNTSUM& row : rows) {
    FUZZ_CHECK(row.kind != 1, "no row for an account that makes none");
    FUZZ_CHECK(std::memchr(row.formalName, 0, sizeof(row.formalName)) != nullptr, "names end in a zero");
    FUZZ_CHECK(std::memchr(row.altName, 0, sizeof(row.altName)) != nullptr, "second names end in a zero");
  }

  ExportInput withFolder = input;
  withFolder.support = ReadSupportText(std::string(g_folder) + "/", nullptr, nullptr);
  MemoryOutputFile file;
  ExportTargets targets;
  targets.file = &file;
  const bool written = ClExportJob::Run(withFolder, targets);
  if (!aggregated) {
    FUZZ_CHECK(!written && file.requests.empty(), "a failed aggregation writes no file");
    return;
  }
  const std::string& bytes = file.bytes;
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
  // Not examined, as in the run: settings that cannot be read leave the record zero.
  static_cast<void>(ReadShohizeiInfo(&tax, info.szDataID));
  const FiscalYear year = GetFiscalMonths(info.lStartDate, info.lEndDate);
  const int16_t first = year.firstMonth;
  const int16_t last = year.lastMonth;
  if (CheckMonthRange(year, first, last) != EnMonthCheck::Accepted) return 0;
  // The whole year with the first equity statement, the last month alone with the second.
  Export(info, tax, year, first, last, 1);
  Export(info, tax, year, last, last, 2);
  return 0;
}
