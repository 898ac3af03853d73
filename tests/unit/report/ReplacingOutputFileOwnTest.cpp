// The replaced file's own promise, on the class itself: only a complete document written without
// a file error replaces the target; a target held for a moment is tried again; what a killed run
// left in the folder goes with the next file opened there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FaultyFileOperations.h"
#include "RecordingRunTrace.h"
#include "report/ClReplacingOutputFile.h"

namespace {

using EnCall = FaultyFileOperations::EnCall;

const std::string kTarget = "C:\\出力\\sample.xml";
const std::string kPrevious = "last year's figures";

// The file's own promise, whatever its caller does: a caller that keeps writing after a failed
// write, ignores a failed close, or ends a document that lacks a part it could not make (a
// missing row, memory) never gets the target replaced.
TEST(ReplacingOutputFilePromiseTest, OnlyACompleteDocumentWithoutAFileErrorReplacesTheTarget) {
  struct PromiseCase {
    const char* name;
    EnCall failing;  // kCount: no file error
    int failingNumber;
    bool callerCloses;
    bool documentComplete;
    bool replaced;
  };
  const PromiseCase cases[] = {
      {"whole and complete", EnCall::kCount, 0, false, true, true},
      {"whole and complete, closed by the caller", EnCall::kCount, 0, true, true, true},
      {"written whole, but the document is incomplete", EnCall::kCount, 0, false, false, false},
      {"closed whole, but the document is incomplete", EnCall::kCount, 0, true, false, false},
      {"first write failed, caller wrote on", EnCall::kWrite, 1, false, true, false},
      {"last write failed", EnCall::kWrite, 3, false, true, false},
      {"flush failed", EnCall::kFlush, 1, false, true, false},
      {"flush failed, caller closed and ignored it", EnCall::kFlush, 1, true, true, false},
      {"close failed", EnCall::kClose, 1, false, true, false},
      {"close failed, caller closed and ignored it", EnCall::kClose, 1, true, true, false},
      {"move refused", EnCall::kMove, 1, false, true, false},
  };
  const std::string lines[] = {"<?xml?>\r\n", "<REPORT>\r\n", "</REPORT>\r\n"};
  const std::optional<std::string> earlier[] = {std::nullopt, kPrevious};
  for (const std::optional<std::string>& previous : earlier) {
    for (const PromiseCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (previous ? " over an earlier file" : ""));
      FaultyFileOperations operations;
      if (previous) operations.files[kTarget] = *previous;
      const std::map<std::string, std::string> before = operations.files;
      operations.FailAt(c.failing, c.failingNumber);
      ClReplacingOutputFile file(operations);
      ASSERT_TRUE(file.Open(kTarget));
      std::string written;
      for (const std::string& line : lines) {
        // The caller goes on whatever a write answers.
        static_cast<void>(file.Write(line.data(), line.size()));
        written += line;
      }
      if (c.callerCloses) static_cast<void>(file.Close());
      EXPECT_EQ(c.replaced, file.Finish(c.documentComplete));
      std::map<std::string, std::string> after = before;
      if (c.replaced) after[kTarget] = written;
      EXPECT_EQ(after, operations.files);
      EXPECT_FALSE(operations.IsFileOpen());
    }
  }
}

TEST(ReplacingOutputFilePromiseTest, AFileDroppedUnfinishedLeavesTheTargetAsItWas) {
  FaultyFileOperations operations;
  operations.files[kTarget] = kPrevious;
  const std::map<std::string, std::string> before = operations.files;
  {
    ClReplacingOutputFile file(operations);
    ASSERT_TRUE(file.Open(kTarget));
    ASSERT_TRUE(file.Write("<REPORT>", 8));
    EXPECT_EQ(2u, operations.files.size()) << "the report goes into a file of its own";
  }
  EXPECT_EQ(before, operations.files);
  EXPECT_FALSE(operations.IsFileOpen());
}

// A target that another program holds for a moment (a virus scanner, an indexer) is tried again;
// only a target still busy after the last try keeps its content.
TEST(ReplacingOutputFileMoveTest, BusyTargetIsTriedAgainUntilTheLastAttempt) {
  constexpr int kLast = ClReplacingOutputFile::kMoveAttempts;
  const struct {
    int busyMoves;
    bool replaced;
  } cases[] = {{0, true}, {1, true}, {kLast - 1, true}, {kLast, false}, {kLast + 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("busy " + std::to_string(c.busyMoves) + " times");
    FaultyFileOperations operations;
    operations.files[kTarget] = kPrevious;
    operations.busyMoves = c.busyMoves;
    ClReplacingOutputFile file(operations);
    ASSERT_TRUE(file.Open(kTarget));
    ASSERT_TRUE(file.Write("new", 3));
    EXPECT_EQ(c.replaced, file.Finish(true));
    const std::map<std::string, std::string> expected = {{kTarget, c.replaced ? "new" : kPrevious}};
    EXPECT_EQ(expected, operations.files);
    EXPECT_EQ(std::min(c.busyMoves + 1, kLast), operations.Calls(EnCall::kMove));
    EXPECT_EQ(std::min(c.busyMoves, kLast - 1), operations.waits);
  }
}

// A refused move (a read-only target, a lost share) is not tried again.
TEST(ReplacingOutputFileMoveTest, FailedMoveIsNotTriedAgain) {
  FaultyFileOperations operations;
  operations.files[kTarget] = kPrevious;
  operations.FailAt(EnCall::kMove, 1);
  ClReplacingOutputFile file(operations);
  ASSERT_TRUE(file.Open(kTarget));
  ASSERT_TRUE(file.Write("new", 3));
  EXPECT_FALSE(file.Finish(true));
  EXPECT_EQ(1, operations.Calls(EnCall::kMove));
  EXPECT_EQ(0, operations.waits);
  EXPECT_EQ((std::map<std::string, std::string>{{kTarget, kPrevious}}), operations.files);
}

// What a killed run left in the target's folder goes with the next file opened there; a file
// that another run still holds, and every file that is not one of these temporary files, stays.
TEST(ReplacingOutputFileStaleTest, LeftoverTemporaryFilesOfTheFolderAreRemoved) {
  FaultyFileOperations operations;
  const std::map<std::string, std::string> others = {
      {kTarget, kPrevious},
      {"C:\\出力\\~BelXml.tmp", "no number"},
      {"C:\\出力\\~BelXml7x.tmp", "not a number"},
      {"C:\\出力\\~BelXml3.tmp.bak", "another suffix"},
      {"C:\\出力\\sub\\~BelXml4.tmp", "another folder"},
      {"C:\\他\\~BelXml5.tmp", "another folder"},
      {"C:\\出力\\~BelXml2.tmp", "held by a run that is still writing"},
  };
  operations.files = others;
  operations.files["C:\\出力\\~BelXml1.tmp"] = "killed run";
  operations.files["C:\\出力\\~BelXml12.tmp"] = "killed run";
  operations.abandoned = {"C:\\出力\\~BelXml1.tmp", "C:\\出力\\~BelXml12.tmp"};
  // Nobody holds the files that only look like ours either: their names alone keep them.
  const std::string held = "C:\\出力\\~BelXml2.tmp";
  for (const auto& entry : others) {
    if (entry.first != kTarget && entry.first != held) operations.abandoned.insert(entry.first);
  }
  ClReplacingOutputFile file(operations);
  ASSERT_TRUE(file.Open(kTarget));
  ASSERT_TRUE(file.Write("new", 3));
  ASSERT_TRUE(file.Finish(true));
  std::map<std::string, std::string> expected = others;
  expected[kTarget] = "new";
  EXPECT_EQ(expected, operations.files);
}

TEST(ReplacingOutputFileStaleTest, OnlyNumberedTemporaryNamesAreOurs) {
  const std::pair<const char*, bool> cases[] = {
      {"~BelXml1.tmp", true},   {"~BelXml100.tmp", true}, {"~BelXml.tmp", false},
      {"~BelXml1a.tmp", false}, {"~BelXml1.tmpx", false}, {"BelXml1.tmp", false},
      {"~belxml1.tmp", false},  {"~BelXml-1.tmp", false}, {"", false},
      {"~BelXml90.tmp", true},  {"~BelXml:.tmp", false},  {"~BelXml/.tmp", false},
  };
  for (const auto& [name, ours] : cases) EXPECT_EQ(ours, ClReplacingOutputFile::IsTemporaryName(name)) << name;
}

// Every temporary name of the folder held by other runs: nothing is opened, and the trace says
// that no name was left in that folder. One name left is enough.
TEST(ReplacingOutputFileStaleTest, AFolderWithoutAFreeTemporaryNameIsTraced) {
  const std::string folder = "C:\\出力\\";
  constexpr int kNames = ClReplacingOutputFile::kTemporaryNameAttempts;
  for (const int taken : {kNames - 1, kNames}) {
    SCOPED_TRACE(taken);
    FaultyFileOperations operations;
    for (int attempt = 1; attempt <= taken; ++attempt) {
      operations.files[ClReplacingOutputFile::TemporaryPath(kTarget, attempt)] = "held by another run";
    }
    RecordingRunTrace trace;
    ClReplacingOutputFile file(operations);
    const bool opened = file.Open(kTarget);
    EXPECT_EQ(taken < kNames, opened);
    const std::vector<std::string> expected =
        opened ? std::vector<std::string>() : std::vector<std::string>{"Bel: no free temporary file name: " + folder};
    EXPECT_EQ(expected, trace.lines);
  }
}

}  // namespace
