/*
 * Writes the run's failure and end lines to one process-wide sink that the Listening guard
 * installs for a scope. Listening saves the previous sink and program name and puts them back when
 * it ends, so guards can nest. Failure and RunEnded do nothing while no sink is set, and otherwise
 * pass a line built by the matching Format function. The formatting is separate from the sink, so
 * the exact text can be checked without one.
 */
#include "trace/ClRunTrace.h"

#include "trace/ClTraceSink.h"

namespace {

// Shared state that only Listening changes; it is plain static data, in keeping with the
// single-threaded run.
ClTraceSink* s_sink = nullptr;
std::string s_strProgram;

// Below this byte a code page 932 text holds only control characters, never part of a
// double-byte character.
constexpr unsigned char kFirstPrintableByte = 0x20;
constexpr unsigned char kDeleteByte = 0x7F;
constexpr char kControlStandIn = '?';

// The words of each step, as a support desk reads them.
const char* StepWords(EnTraceStep step) {
  // The switch has no default, so a new enumerator without words draws a compiler warning; a value
  // outside the enumeration gets "unknown step".
  switch (step) {
    case EnTraceStep::kProgramFolderUnusable: return "program folder not usable";
    case EnTraceStep::kDefinitionFileRefused: return "definition file refused";
    case EnTraceStep::kNotConnected: return "accounting application not connected";
    case EnTraceStep::kLinkNotMade: return "link to the selected data not made";
    case EnTraceStep::kPathEmpty: return "output path refused: none given";
    case EnTraceStep::kPathCharacters: return "output path refused by the character check";
    case EnTraceStep::kPathDrive: return "output path refused by the drive check";
    case EnTraceStep::kPathFileName: return "output path refused by the file name check";
    case EnTraceStep::kPathFolderNotMade: return "output path refused: its folder could not be made";
    case EnTraceStep::kPathNamesFolder: return "output path refused: it names a folder";
    case EnTraceStep::kFolderNotCreated: return "folder not created";
    case EnTraceStep::kTemporaryNotCreated: return "temporary file not created";
    case EnTraceStep::kNoTemporaryName: return "no free temporary file name";
    case EnTraceStep::kWrite: return "write failed";
    case EnTraceStep::kWriteIncomplete: return "write incomplete, no error given";
    case EnTraceStep::kFlush: return "flush failed";
    case EnTraceStep::kClose: return "close failed";
    case EnTraceStep::kMove: return "move over the target failed";
    case EnTraceStep::kTargetReadOnly: return "move refused: the target is read-only";
    case EnTraceStep::kRemove: return "remove failed";
    case EnTraceStep::kSettingsNotWritten: return "settings file not written";
    case EnTraceStep::kLibraryCall: return "library call failed";
    case EnTraceStep::kPeriodOutsideYear: return "aggregation refused: months outside the fiscal year";
    case EnTraceStep::kAmountBeyondLimit: return "aggregation refused: amount beyond what the books hold";
    case EnTraceStep::kMemory: return "out of memory";
  }
  return "unknown step";
}

std::string CauseWords(const TraceCause& cause) {
  switch (cause.kind) {
    case TraceCause::EnKind::kWindowsError: return "Windows error " + std::to_string(cause.code);
    case TraceCause::EnKind::kLibraryAnswer: return "library answered " + std::to_string(cause.code);
    // No cause yields an empty string, which FormatFailure reads as "leave out the parentheses".
    case TraceCause::EnKind::kNone: break;
  }
  return std::string();
}

}  // namespace

ClRunTrace::Listening::Listening(ClTraceSink& sink, const std::string& programName)
    : m_previousSink(s_sink), m_strPreviousProgram(s_strProgram) {
  s_sink = &sink;
  s_strProgram = programName;
}

ClRunTrace::Listening::~Listening() {
  s_sink = m_previousSink;
  s_strProgram = m_strPreviousProgram;
}

void ClRunTrace::Failure(EnTraceStep step, const TraceCause& cause, const std::string& subject) {
  // Checked before formatting so that a run without a listener does no string work.
  if (s_sink == nullptr) return;
  s_sink->Write(FormatFailure(s_strProgram, step, cause, subject));
}

void ClRunTrace::RunEnded(int32_t result) {
  if (s_sink == nullptr) return;
  s_sink->Write(FormatRunEnded(s_strProgram, result));
}

std::string ClRunTrace::FormatFailure(const std::string& programName, EnTraceStep step, const TraceCause& cause,
                                      const std::string& subject) {
  // Example: "app: write failed (Windows error 5): C:\out.txt", or "app: output path refused: none
  // given" when there is neither cause nor subject.
  std::string line = programName + ": " + StepWords(step);
  const std::string causeWords = CauseWords(cause);
  if (!causeWords.empty()) line += " (" + causeWords + ")";
  if (!subject.empty()) {
    line += ": ";
    for (const char c : subject) {
      const auto byte = static_cast<unsigned char>(c);
      // Replaced byte by byte, so for example a subject containing "a\nb" becomes "a?b" and the
      // failure stays on one line.
      line += byte < kFirstPrintableByte || byte == kDeleteByte ? kControlStandIn : c;
    }
  }
  return line;
}

std::string ClRunTrace::FormatRunEnded(const std::string& programName, int32_t result) {
  return programName + ": run ended with result " + std::to_string(result);
}
