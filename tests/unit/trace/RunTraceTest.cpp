// The run's trace lines: their words, their causes and subjects, one line per failure whatever
// the subject holds, and the sink that listens for a scope.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingRunTrace.h"
#include "trace/ClRunTrace.h"

namespace {

struct LineCase {
  EnTraceStep step;
  TraceCause cause;
  std::string subject;
  std::string line;
};

TEST(RunTraceTest, FailureLinesNameTheStepTheCauseAndTheSubject) {
  const std::string hyo = "表";  // its second byte is the separator's code
  const LineCase cases[] = {
      {EnTraceStep::kWrite, TraceCause::WindowsError(112), "Z:\\out\\~BelXml1.tmp",
       "BelTri18ToKv25: write failed (Windows error 112): Z:\\out\\~BelXml1.tmp"},
      // The system's codes are unsigned: the largest is no -1.
      {EnTraceStep::kMove, TraceCause::WindowsError(UINT32_MAX), "C:\\a.xml",
       "BelTri18ToKv25: move over the target failed (Windows error 4294967295): C:\\a.xml"},
      // The library's answers are signed.
      {EnTraceStep::kLibraryCall, TraceCause::LibraryAnswer(-3), "ClRuleKamoku::MoveNext, record 2",
       "BelTri18ToKv25: library call failed (library answered -3): ClRuleKamoku::MoveNext, record 2"},
      // A check of the program's own has no code to give.
      {EnTraceStep::kTargetReadOnly, TraceCause::None(), "C:\\出力\\" + hyo + ".xml",
       "BelTri18ToKv25: move refused: the target is read-only: C:\\出力\\" + hyo + ".xml"},
      // Without a subject the line ends with the cause, or with the step.
      {EnTraceStep::kNotConnected, TraceCause::LibraryAnswer(5), "",
       "BelTri18ToKv25: accounting application not connected (library answered 5)"},
      {EnTraceStep::kPathEmpty, TraceCause::None(), "", "BelTri18ToKv25: output path refused: none given"},
      // A subject from outside cannot split the line.
      {EnTraceStep::kPathCharacters, TraceCause::None(), "C:\\a\r\nb\tc\x7f.xml",
       "BelTri18ToKv25: output path refused by the character check: C:\\a??b?c?.xml"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(c.line, ClRunTrace::FormatFailure("BelTri18ToKv25", c.step, c.cause, c.subject)) << c.line;
  }
}

TEST(RunTraceTest, TheLastLineGivesTheResult) {
  for (const int32_t result : {0, 1, 2}) {
    EXPECT_EQ("BelBas18ToKv25: run ended with result " + std::to_string(result),
              ClRunTrace::FormatRunEnded("BelBas18ToKv25", result));
  }
}

// Lines go to the sink that listens now; when it stops listening the one before it gets them
// again.
TEST(RunTraceTest, TheSinkListensForItsScope) {
  std::vector<std::string> outer;
  {
    RecordingRunTrace first;
    ClRunTrace::Failure(EnTraceStep::kFlush, TraceCause::WindowsError(5), "A");
    std::vector<std::string> inner;
    {
      RecordingRunTrace second;
      ClRunTrace::Failure(EnTraceStep::kClose, TraceCause::WindowsError(6), "B");
      inner = second.lines;
    }
    ClRunTrace::RunEnded(1);
    EXPECT_EQ((std::vector<std::string>{"Bel: close failed (Windows error 6): B"}), inner);
    outer = first.lines;
  }
  EXPECT_EQ((std::vector<std::string>{"Bel: flush failed (Windows error 5): A", "Bel: run ended with result 1"}),
            outer);
}

}  // namespace
