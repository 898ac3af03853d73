/*
 * Checks the report writer end to end through WriteReportTo on an in-memory file. It covers the
 * whole document for an empty row list against a stored file, the order of progress calls, and how
 * the program name and version fall back to defaults. It also covers what happens when a middle
 * write fails, when the last line fails and when the file never opened. Every test shares the
 * fixture's empty row list, content and outlets. SetUp must run before any write, since it links
 * the recording progress into the outlets and sets the edition name that the program-name fallback
 * uses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ReadExpected.h"
#include "WriteReportTo.h"
#include "RecordingProgress.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

namespace {

StDATAINFO SampleData(int32_t costReport) {
  StDATAINFO data;
  // Zeroing first leaves every field not set below at zero; strcpy then needs the company name,
  // terminator included, to fit in szCompanyName.
  std::memset(&data, 0, sizeof(data));
  std::strcpy(data.szCompanyName, "株式会社ｻﾝﾌﾟﾙ&Co.");
  data.lStartDate = 20240401;
  data.lEndDate = 20250331;
  data.lCostReport = costReport;
  return data;
}

class ReportWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    outlets.progress = &progress;
    content.editionName = "ベルカノ１８ TRIDE";
  }
  MemoryOutputFile file;
  RecordingProgress progress;
  ClAccountRowList rows;
  ReportContent content;
  ReportOutlets outlets;
};

TEST_F(ReportWriterTest, DocumentWithoutRowsMatchesTheExpectedBytes) {
  const StDATAINFO data = SampleData(1);
  // Passes -5 in place of the helper's default function number 3; the stored bytes were made with
  // this number.
  ASSERT_TRUE(WriteReportTo(rows, content, outlets, file, data, -5));
  EXPECT_EQ(ReadExpected("no_rows.xml"), file.bytes);
}

TEST_F(ReportWriterTest, ProgressMovesThroughTheSecondHalf) {
  const StDATAINFO data = SampleData(0);
  ASSERT_TRUE(WriteReportTo(rows, content, outlets, file, data));
  // The vector comparison checks order as well as count: 17 entries, one cycle after each start
  // tag or leaf, and a step call plus a cycle as each section ends.
  const std::vector<std::string> expected = {
      "cycle",                                            // after the root start tag
      "cycle", "cycle", "cycle", "cycle", "cycle", "cycle",  // the six SYSTEM leaves
      StepCall(EnRunPhase::SystemWritten), "cycle",          // SYSTEM done
      "cycle", "cycle", "cycle", "cycle",                    // three BASIC leaves and PATTERN
      StepCall(EnRunPhase::BasicWritten), "cycle",           // BASIC done
      StepCall(EnRunPhase::DataWritten), "cycle",            // DATA done
  };
  EXPECT_EQ(expected, progress.calls);
  // Even with lCostReport 0 the document carries this element.
  EXPECT_NE(std::string::npos, file.bytes.find("<Cos>F1</Cos>"));
}

struct ProgramCase {
  SupportText support;
  const char* name;
  const char* version;
};

TEST_F(ReportWriterTest, TheSupportTextNamesTheProgramElseTheDefaultsDo) {
  // Name and version fall back each on its own: an empty product name gives the edition name set
  // in SetUp, and an empty version gives 18.00.0X, as the two middle cases show.
  const ProgramCase cases[] = {
      {{"決算書製品", "18.01.02"}, "決算書製品", "18.01.02"},
      {{"決算書製品", ""}, "決算書製品", "18.00.0X"},
      {{"", "18.01.02"}, "ベルカノ１８ TRIDE", "18.01.02"},
      {{"", ""}, "ベルカノ１８ TRIDE", "18.00.0X"},
  };
  const StDATAINFO data = SampleData(1);
  for (const ProgramCase& c : cases) {
    content.support = c.support;
    // A fresh file per case, so a match can only come from this case's document.
    MemoryOutputFile written;
    ASSERT_TRUE(WriteReportTo(rows, content, outlets, written, data));
    EXPECT_NE(std::string::npos, written.bytes.find(std::string("\t\t<PROGRAMNAME>") + c.name + "</PROGRAMNAME>\r\n"))
        << c.name;
    EXPECT_NE(std::string::npos, written.bytes.find(std::string("\t\t<PROGRAMVER>") + c.version + "</PROGRAMVER>\r\n"))
        << c.version;
  }
}

TEST_F(ReportWriterTest, WriteFailureEndsTheDocument) {
  const StDATAINFO data = SampleData(1);
  // failAtWrite counts write requests from zero: the declaration, REPORT, SYSTEM and GYOUMUPREFIX
  // succeed, and the fifth request fails.
  file.failAtWrite = 4;  // the VERSION line
  EXPECT_FALSE(WriteReportTo(rows, content, outlets, file, data));
  // The lines before the failure stay; nothing after it reaches the file.
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<REPORT>\r\n\t<SYSTEM>\r\n\t\t<GYOUMUPREFIX>KV25</GYOUMUPREFIX>\r\n",
      file.bytes);
  // The failed request is recorded too, so five means no request was made after it.
  EXPECT_EQ(5u, file.requests.size());
  const std::vector<std::string> expected = {"cycle", "cycle"};  // after the root's start tag and the first leaf
  // No step call appears, since SYSTEM never finished.
  EXPECT_EQ(expected, progress.calls);
}

TEST_F(ReportWriterTest, RootEndTagThatCannotBeWrittenFailsTheDocument) {
  const StDATAINFO data = SampleData(1);
  ASSERT_TRUE(WriteReportTo(rows, content, outlets, file, data));
  MemoryOutputFile failing;
  // The good run's request count locates the last line, so the failing run differs from the good
  // one only there.
  failing.failAtWrite = static_cast<int>(file.requests.size()) - 1;  // the </REPORT> line
  EXPECT_FALSE(WriteReportTo(rows, content, outlets, failing, data));
  EXPECT_EQ(file.bytes.substr(0, file.bytes.size() - std::string("</REPORT>\r\n").size()), failing.bytes);
}

TEST_F(ReportWriterTest, FileThatIsNotOpenFailsTheDocument) {
  const StDATAINFO data = SampleData(1);
  file.failOpen = true;
  EXPECT_FALSE(WriteReportTo(rows, content, outlets, file, data));
  // Not even the XML declaration is requested once the open has failed.
  EXPECT_TRUE(file.requests.empty());
}

}  // namespace
