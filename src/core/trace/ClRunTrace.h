#pragma once
#include <cstdint>
#include <string>

class ClTraceSink;

// The steps whose failure the run traces; each has its fixed words in the line.
enum class EnTraceStep {
  kProgramFolderUnusable,
  kDefinitionFileRefused,
  kNotConnected,
  kLinkNotMade,
  kPathEmpty,
  kPathCharacters,
  kPathDrive,
  kPathFileName,
  kPathFolderNotMade,
  kPathNamesFolder,
  kFolderNotCreated,
  kTemporaryNotCreated,
  kNoTemporaryName,
  kWrite,
  kWriteIncomplete,
  kFlush,
  kClose,
  kMove,
  kTargetReadOnly,
  kRemove,
  kSettingsNotWritten,
  kLibraryCall,
  kPeriodOutsideYear,
  kAmountBeyondLimit,
  kMemory,
};

// What the failed call answered: the system's error code (GetLastError), the accounting
// library's answer, or nothing when a check of the program's own refused.
struct TraceCause {
  enum class EnKind { kNone, kWindowsError, kLibraryAnswer };
  EnKind kind = EnKind::kNone;
  int64_t code = 0;

  static TraceCause None() { return TraceCause(); }
  static TraceCause WindowsError(uint32_t error) { return {EnKind::kWindowsError, error}; }
  static TraceCause LibraryAnswer(int32_t answer) { return {EnKind::kLibraryAnswer, answer}; }
};

// The run's trace for a support desk that hears only "the export failed": one line for every
// failure the run meets, naming the step, the cause and the path (or account, or call), and a
// last line with the run's result. The program has no log file; it hands the lines to a sink
// (Windows' debug output, which a viewer such as DebugView shows) and the user sees nothing.
// Lines are made only on a failure and once at the end (and not at all while no sink listens),
// so a run pays for them nothing it could measure.
//
// The sink is the process's one, set for a scope by Listening: the program listens for its whole
// run, native tests only where they record the lines. The program is one thread; so is the trace.
class ClRunTrace {
public:
  ClRunTrace() = delete;

  // Hands the lines to the sink for its lifetime, each beginning with the program's name so that
  // a viewer showing every process tells the programs apart; puts back the sink it replaced.
  class Listening {
  public:
    Listening(ClTraceSink& sink, const std::string& programName);
    ~Listening();
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

  private:
    ClTraceSink* m_previousSink;
    std::string m_strPreviousProgram;
  };

  // One failure. subject: the path, account or call the step was about; may be empty.
  static void Failure(EnTraceStep step, const TraceCause& cause, const std::string& subject);
  // The run's last line: the result it ended with (0 exported, 1 cancelled, 2 failed).
  static void RunEnded(int32_t result);

  // "<program>: <step's words>[ (<cause>)][: <subject>]". Control bytes of the subject become
  // '?', so that one failure stays one line.
  static std::string FormatFailure(const std::string& programName, EnTraceStep step, const TraceCause& cause,
                                   const std::string& subject);
  // "<program>: run ended with result <result>".
  static std::string FormatRunEnded(const std::string& programName, int32_t result);
};
