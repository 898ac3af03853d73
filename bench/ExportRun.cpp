#include "ExportRun.h"

#include <cstdlib>
#include <cstring>
#include <list>

#include "ClStandinModel.h"
#include "SyntheticBook.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/StACCOUNTSUM.h"
#include "conditions/PeriodConditions.h"
#include "report/ClReportWriter.h"

namespace {
// The fiscal year April to March, chosen whole: the largest period an export covers.
constexpr int16_t kFirstMonthLabel = 4;
constexpr int16_t kLastMonthLabel = 3;
constexpr int16_t kFunctionNo = 7;
constexpr int kTaxExcluded = 0;
}  // namespace

std::string ExportRun::LoadBook(std::size_t accountCount) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromText(synthetic_book::StandinJson(accountCount));
  return model.IsLoaded() ? std::string() : model.FailureReason();
}

ExportRun::ExportRun() : m_data(synthetic_book::DataInfo()) {
  std::memset(&m_find, 0, sizeof(m_find));
  BuildFindInfo(&m_find, &m_data, kFirstMonthLabel, kLastMonthLabel);
}

int ExportRun::Run(ClOutputFile& file, const std::string& path) const {
  std::list<StACCOUNTSUM*> rows;
  ClAggregator aggregator;
  aggregator.m_pRows = &rows;
  int result = aggregator.Aggregate(kTaxExcluded, &m_find, &m_data);
  if (result) {
    ClReportWriter writer;
    writer.m_pRows = &rows;
    writer.m_pFile = &file;
    writer.m_strEditionName = "ベルカノ１８ TRIDE";
    result = writer.WriteReport(path.c_str(), kFunctionNo, &m_data);
  }
  for (StACCOUNTSUM* row : rows) std::free(row);
  return result;
}
