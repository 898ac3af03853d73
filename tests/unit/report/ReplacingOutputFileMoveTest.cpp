// The replaced file's move and its clean-up: a target held for a moment is tried again, and what a
// killed run left in the folder goes with the next file opened there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "FaultyFileOperations.h"
#include "report/ClReplacingOutputFile.h"

namespace {

using EnCall = FaultyFileOperations::EnCall;

const std::string kTarget = "C:\\出力\\sample.xml";
const std::string kPrevious = "last year's figures";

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
  };
  for (const auto& [name, ours] : cases) EXPECT_EQ(ours, ClReplacingOutputFile::IsTemporaryName(name)) << name;
}

}  // namespace
