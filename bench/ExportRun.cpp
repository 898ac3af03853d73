#include "ExportRun.h"

#include "ClStandinModel.h"
#include "SyntheticBook.h"

namespace {
// The fiscal year April to March, chosen whole: the largest period an export covers.
constexpr int16_t kFirstMonthLabel = 4;
constexpr int16_t kLastMonthLabel = 3;
constexpr int16_t kFunctionNo = 7;
}  // namespace

std::string ExportRun::LoadBook(std::size_t accountCount) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.LoadFromText(synthetic_book::StandinJson(accountCount));
  return model.IsLoaded() ? std::string() : model.FailureReason();
}

ExportRun::ExportRun() : m_data(synthetic_book::DataInfo()) {
  // As the run does, once, before the export: the fiscal year and the accepted conditions.
  m_input.data = &m_data;
  m_input.year = GetFiscalMonths(m_data.lStartDate, m_data.lEndDate);
  m_input.accepted.startMonth = kFirstMonthLabel;
  m_input.accepted.endMonth = kLastMonthLabel;
  m_input.functionNo = kFunctionNo;
  m_input.editionName = "ベルカノ１８ TRIDE";
}

bool ExportRun::Run(ClOutputFile& file, const std::string& path) const {
  ExportInput input = m_input;
  input.data = &m_data;
  input.accepted.outputPath = path;
  ExportTargets targets;
  targets.file = &file;
  return ClExportJob::Run(input, targets);
}
