#include "export/ClExportJob.h"

#include <optional>
#include <string>
#include <utility>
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
  ClAggregator aggregator(rows, targets.progress);
  // Statements from a partial aggregation would be wrong figures.
  if (!aggregator.Aggregate(taxFlag, BuildFindInfo(period), period)) return false;

  const SavedNotes notes = ReadNotes();
  ReportContent content;
  content.statement = input.accepted.statement;
  if (notes.wanted) {
    content.noteLines = &notes.lines;
    content.noteDisp = &notes.flags;
  }
  content.editionName = input.editionName;
  content.support = input.support;
  ReportOutlets outlets;
  outlets.progress = targets.progress;
  outlets.messages = targets.messages;
  outlets.messageOwner = targets.messageOwner;
  ClReportWriter report(rows, std::move(content), outlets);

  // A file that cannot be created fails the first line, and so the document: its own answer
  // adds nothing.
  static_cast<void>(targets.file->Open(input.accepted.outputPath));
  const bool written = report.WriteReport(*targets.file, input.functionNo, data);
  const bool closed = targets.file->Close();
  return written && closed;
}
