#include "export/ClExportJob.h"

#include <optional>
#include <string>
#include <vector>

#include "aggregate/ClAccountRowList.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/ClSavedStatement.h"
#include "aggregate/NoteLines.h"
#include "aggregate/NoteSettings.h"
#include "conditions/ExportPeriod.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "report/ClOutputFile.h"
#include "report/ClReportWriter.h"
#include "trace/ClRunTrace.h"

namespace {

constexpr int kAmountsWithoutTax = 0;
constexpr int kAmountsWithTax = 1;

// The saved notes, when the notes settings say they were entered and the statement settings
// ask for them; nothing of them is read otherwise.
struct SavedNotes {
  bool wanted = false;
  NoteDisplayFlags flags{};
  std::vector<std::string> lines;
};

SavedNotes ReadNotes() {
  SavedNotes notes;
  ClSavedStatement saved;
  if (!saved.IsInputMode() || !saved.IsNoteOn()) return notes;
  notes.wanted = true;
  saved.GetNoteDisp(notes.flags);
  notes.lines = SplitNoteLines(saved.GetNoteText());
  return notes;
}

}  // namespace

bool ClExportJob::Run(const ExportInput& input, const ExportTargets& targets) {
  const std::optional<MonthPlaces> places =
      GetMonthIndexes(input.year, input.accepted.startMonth, input.accepted.endMonth);
  // Months outside the year have no amount slots to sum; the dialog's check never lets them through.
  if (!places) {
    ClRunTrace::Failure(EnTraceStep::kPeriodOutsideYear, TraceCause::None(),
                        "months " + std::to_string(input.accepted.startMonth) + " to " +
                            std::to_string(input.accepted.endMonth));
    return false;
  }
  return Run(input, *places, targets);
}

bool ClExportJob::Run(const ExportInput& input, const MonthPlaces& places, const ExportTargets& targets) {
  if (input.data == nullptr || targets.file == nullptr) return false;
  const StDATAINFO& data = *input.data;
  const AggregationPeriod period = MakeAggregationPeriod(places, data.lInterimClosing, data.sIntroMonth);
  const int taxFlag = input.tax != nullptr && input.tax->cTaxFlag != 0 ? kAmountsWithTax : kAmountsWithoutTax;

  ClAccountRowList rows;
  ClAggregator aggregator;
  aggregator.m_pProgress = targets.progress;
  aggregator.m_pRows = &rows;
  // Statements from a partial aggregation would be wrong figures.
  if (!aggregator.Aggregate(taxFlag, BuildFindInfo(period), period)) return false;

  const SavedNotes notes = ReadNotes();
  ClReportWriter report;
  report.m_pProgress = targets.progress;
  report.m_pRows = &rows;
  report.m_hOwnerWnd = targets.messageOwner;
  report.m_sStatement = input.accepted.statement;
  report.m_pMessages = targets.messages;
  report.m_strEditionName = input.editionName;
  report.m_support = input.support;
  if (notes.wanted) {
    report.m_pNoteLines = &notes.lines;
    report.m_pNoteDisp = &notes.flags;
    report.m_bNotes = true;
  }

  // A file that cannot be created fails the first line, and so the document: its own answer
  // adds nothing.
  static_cast<void>(targets.file->Open(input.accepted.outputPath));
  const bool written = report.WriteReport(*targets.file, input.functionNo, data);
  const bool closed = targets.file->Close();
  return written && closed;
}
