// The report replaces its target whole or not at all: every write, flush, close, creation and
// move of the sample company's export is made to fail in turn.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "ClStandinModel.h"
#include "FaultyFileOperations.h"
#include "run/SelectedDataSet.h"
#include "conditions/FiscalYear.h"
#include "export/ClExportJob.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "report/ClReplacingOutputFile.h"

namespace {

using EnCall = FaultyFileOperations::EnCall;

const std::string kTarget = "C:\\出力\\sample.xml";
const std::string kPrevious = "<?xml version=\"1.0\"?>\r\n<REPORT>last year's figures</REPORT>\r\n";
// The months the conditions dialog proposes for the sample's fiscal year.
constexpr int16_t kFirstMonth = 4;
constexpr int16_t kLastMonth = 3;
constexpr int16_t kFunctionNo = 3;
constexpr int16_t kShareholdersEquity = 1;

// A path that cannot be opened gives an empty string, which is why the test below asserts that the
// expected file is not empty.
std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample company's export as the program makes it once the conditions are accepted: the
// export job into a replaced file; true when the target now holds the report.
bool ExportSample(ClFileOperations& operations) {
  ClSetData* setData = nullptr;
  StDATAINFO data;
  // Not examined, as in the run: the sample always has its selected data set and tax settings.
  static_cast<void>(ReadSelectedDataInfo(&setData, &data));
  StSHOHIZEIINFO tax;
  // Zeroed first, so fields that ReadShohizeiInfo does not fill are zero rather than
  // indeterminate.
  std::memset(&tax, 0, sizeof(tax));
  static_cast<void>(ReadShohizeiInfo(&tax, data.szDataID));

  ExportInput input;
  input.data = &data;
  input.tax = &tax;
  // The fiscal months come from the start and end dates of the selected data set.
  input.year = GetFiscalMonths(data.lStartDate, data.lEndDate);
  input.accepted = {kFirstMonth, kLastMonth, kShareholdersEquity, kTarget};
  input.functionNo = kFunctionNo;
  input.editionName = "ベルカノ１８ TRIDE";
  ClReplacingOutputFile file(operations);
  ExportTargets targets;
  targets.file = &file;
  // Finish is told whether the job succeeded; its answer, which is false for a failed job, is what
  // the tests check.
  return file.Finish(ClExportJob::Run(input, targets) != 0);
}

class ReplacingOutputFileTest : public ::testing::Test {
protected:
  // Reset before loading, so a model left behind by another test does not mix with the sample.
  void SetUp() override {
    ClStandinModel::Instance().Reset();
    ClStandinModel::Instance().LoadFromFile(BEL_STANDIN_SAMPLE);
    ASSERT_TRUE(ClStandinModel::Instance().IsLoaded()) << ClStandinModel::Instance().FailureReason();
  }
  // Reset afterwards as well, because the model is a single shared instance.
  void TearDown() override { ClStandinModel::Instance().Reset(); }
};

TEST_F(ReplacingOutputFileTest, WholeReportTakesTheTargetsPlaceAndLeavesNothingElse) {
  const std::string expected = ReadAll(BEL_EXPECTED_SAMPLE);
  ASSERT_FALSE(expected.empty());
  const std::string stale = "C:\\出力\\~BelXml1.tmp";
  struct Case {
    const char* name;
    std::map<std::string, std::string> before;
  };
  // The temporary file in the third case is not marked abandoned, so it stays and the report needs
  // a name of its own.
  const Case cases[] = {
      {"no earlier file", {}},
      {"earlier file", {{kTarget, kPrevious}}},
      {"a temporary name already taken", {{kTarget, kPrevious}, {stale, "someone else's"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyFileOperations operations;
    operations.files = c.before;
    ASSERT_TRUE(ExportSample(operations));
    std::map<std::string, std::string> after = c.before;
    after[kTarget] = expected;
    EXPECT_EQ(after, operations.files);
    EXPECT_FALSE(operations.IsFileOpen());
    // A successful export flushes once and moves once, whichever files were already in the folder.
    EXPECT_EQ(1, operations.Calls(EnCall::kFlush));
    EXPECT_EQ(1, operations.Calls(EnCall::kMove));
  }
}

TEST_F(ReplacingOutputFileTest, EveryFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
  FaultyFileOperations counting;
  // A fault-free run counts how many calls of each kind the export makes, so that each of them can
  // be failed in turn below.
  ASSERT_TRUE(ExportSample(counting));
  ASSERT_GT(counting.Calls(EnCall::kWrite), 100) << "the sample writes one request per line";

  // Indexed by the enum's value, so kCreate to kMove must be 0 to 4 in this order.
  const char* const callNames[] = {"create", "write", "flush", "close", "move"};
  const std::optional<std::string> earlier[] = {std::nullopt, kPrevious};
  for (const EnCall call : {EnCall::kCreate, EnCall::kWrite, EnCall::kFlush, EnCall::kClose, EnCall::kMove}) {
    for (int number = 1; number <= counting.Calls(call); ++number) {
      for (const std::optional<std::string>& previous : earlier) {
        SCOPED_TRACE(std::string(callNames[static_cast<int>(call)]) + " " + std::to_string(number) +
                     (previous ? " over an earlier file" : " without an earlier file"));
        FaultyFileOperations operations;
        if (previous) operations.files[kTarget] = *previous;
        const std::map<std::string, std::string> before = operations.files;
        operations.FailAt(call, number);
        EXPECT_FALSE(ExportSample(operations));
        EXPECT_EQ(before, operations.files);
        EXPECT_FALSE(operations.IsFileOpen());
        // Returns at the first failing case, so one broken step is reported once rather than once
        // for every later call number.
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(ReplacingOutputFilePathTest, TemporaryFileStaysInTheTargetsFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\out\\a.xml", "C:\\out\\~BelXml1.tmp"},
      {"C:\\out\\\x95\x5c", "C:\\out\\~BelXml1.tmp"},  // 表: its second byte is no separator
      {"C:\\\x95\x5c\\a.xml", "C:\\\x95\x5c\\~BelXml1.tmp"},
      {"D:a.xml", "D:~BelXml1.tmp"},
      {"a.xml", "~BelXml1.tmp"},
      {"\\\\server\\share\\a.xml", "\\\\server\\share\\~BelXml1.tmp"},
  };
  // The temporary name goes after the target's last separator, or after the drive's colon, or
  // stands alone when the target has neither.
  for (const auto& [target, temporary] : cases) {
    EXPECT_EQ(temporary, ClReplacingOutputFile::TemporaryPath(target, 1)) << target;
  }
  // The attempt number is written in decimal inside the name.
  EXPECT_EQ("C:\\out\\~BelXml12.tmp", ClReplacingOutputFile::TemporaryPath("C:\\out\\a.xml", 12));
}

// When every temporary name is taken, Open fails, the later Write and Finish also fail, and no
// file is created or changed.
TEST(ReplacingOutputFileNamesTest, EveryTemporaryNameTakenCreatesNothing) {
  FaultyFileOperations operations;
  for (int attempt = 1; attempt <= ClReplacingOutputFile::kTemporaryNameAttempts; ++attempt) {
    operations.files[ClReplacingOutputFile::TemporaryPath(kTarget, attempt)] = "taken";
  }
  const std::map<std::string, std::string> before = operations.files;
  ClReplacingOutputFile file(operations);
  EXPECT_FALSE(file.Open(kTarget));
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_FALSE(file.Finish(true));
  EXPECT_EQ(before, operations.files);
}

}  // namespace
