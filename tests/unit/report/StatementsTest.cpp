#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ReadExpected.h"
#include "RecordingProgress.h"
#include "WriteReportTo.h"
#include "aggregate/ClAccountRowList.h"
#include "aggregate/StACCOUNTSUM.h"
#include "message/ClMessageBox.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

namespace {

class RecordingMessages : public ClMessageBox {
public:
  std::vector<HWND> owners;
  std::vector<std::string> texts;

protected:
  int Show(HWND owner, const std::string& text, const char* caption, uint32_t style) override {
    owners.push_back(owner);
    texts.push_back(text);
    EXPECT_EQ(std::string("決算書"), caption);
    EXPECT_EQ(0x30u, style);
    return 1;
  }
};

// The DATA section of a document, start and end tag lines included.
std::string DataSection(const std::string& document) {
  const std::size_t start = document.find("\t<DATA>");
  const std::string endTag = "\t</DATA>\r\n";
  const std::size_t end = document.find(endTag);
  if (start == std::string::npos || end == std::string::npos) return std::string();
  return document.substr(start, end + endTag.size() - start);
}

struct RowSpec {
  int32_t code;
  const char* formal;
  const char* alt;
  int64_t closing;
  uint32_t nature;
  int16_t kind;
};

// Rows that show missing headings and totals, zero and sub-unit amounts, negative amounts,
// label cleaning, kinds that are no items, the income taxes and misclassified assets.
const RowSpec kRows[] = {
    {1000, "【資産の部】", "", 1234567890, 0x80800000u, 2},
    {1110, "現金", "", 5000000, 0x80880001u, 0},
    {1120, "（株）預金", "", -123456789, 0x80880002u, 3},
    {1130, "小口", "", 9999, 0x80880004u, 0},
    {1140, "仮払", "", 10000, 0x80880008u, 2},
    {1150, "　 ", "", 20000, 0x80880010u, 0},
    {1200, "固定資産", "", 0, 0x80840000u, 2},
    {1210, "有形固定資産", "", 300000, 0x80848000u, 2},
    {1211, "建物", "", 300000, 0x80848001u, 0},
    {8001, "未分類資産", "", 500000000, 0x80840008u, 0},
    // Misclassified too, but nothing to show in whole units: no Item and no warning.
    {8002, "未分類無形", "", 0, 0x80840004u, 0},
    {8003, "未分類投資", "", -9999, 0x80840000u, 0},
    {2000, "負債の部", "", 0, 0x80400000u, 2},
    {2110, "買掛金", "", 1000000, 0x80480001u, 0},
    {3110, "資本金", "", 10000000, 0x80288000u, 0},
    {4000, "売上高", "", 2000000, 0x40888000u, 2},
    {4110, "売上高(製)", "", 2000000, 0x40888001u, 0},
    {4500, "売上総利益", "粗利益", 1500000, 0x40880008u, 2},
    {4800, "《経常利益》", "", -56789, 0x40800000u, 2},
    {4900, "法人税等", "", 100000, 0x40200001u, 0},
    {4910, "税引前当期純利益", "", 200000, 0x40200080u, 0},
    {4920, "前期繰越利益", "", 30000, 0x40200020u, 0},
    {4930, "その他", "", 40000, 0x40200010u, 3},
    {4990, "当期純利益", "", 900000, 0x40200040u, 2},
    {5110, "材料費", "", 70000, 0x20800001u, 0},
    {5900, "当期製品製造原価", "", 80000, 0x40884200u, 0},
};

class StatementsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const RowSpec& given : kRows) {
      StACCOUNTSUM row = {};
      row.accountCode = given.code * 10000;
      std::strcpy(row.formalName, given.formal);
      std::strcpy(row.altName, given.alt);
      row.closingBalance = given.closing;
      row.natureCode = given.nature;
      row.kind = given.kind;
      ASSERT_TRUE(m_rows.Append(row));
    }
    m_outlets.messages = &m_messages;
    m_content.editionName = "ベルカノ１８ TRIDE";
    m_data = {};
    m_data.lCostReport = 1;
  }

  ClAccountRowList m_rows;
  MemoryOutputFile m_file;
  RecordingMessages m_messages;
  ReportContent m_content;
  ReportOutlets m_outlets;
  StDATAINFO m_data;
};

TEST_F(StatementsTest, MainStatementsMatchTheExpectedBytes) {
  m_outlets.messageOwner = reinterpret_cast<HWND>(0x1234);
  RecordingProgress progress;
  m_outlets.progress = &progress;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  // The bars are brought up to date once for the one box that covers them.
  EXPECT_EQ(1, std::count(progress.calls.begin(), progress.calls.end(), "show"));
  EXPECT_EQ(ReadExpected("statements_data.xml"), DataSection(m_file.bytes));
  // One warning for the misclassified asset, while the tangible assets are written.
  ASSERT_EQ(1u, m_messages.texts.size());
  EXPECT_EQ(reinterpret_cast<HWND>(0x1234), m_messages.owners[0]);
  EXPECT_EQ(
      "以下の科目は、正しい分類に出力することができません。\r\n科目性格を見直す必要があります。\r\n\r\n"
      "科目コード\t： 8001\r\n正式名称\t： 未分類資産\r\n\r\nベルカノの勘定科目設定画面にて、科目性格を\r\n"
      " [有形固定資産] [無形固定資産] [投資その他の資産]\r\nのいずれかに設定し、もう一度処理を行ってください。\r\n",
      m_messages.texts[0]);
}

TEST_F(StatementsTest, WithoutOwnerWindowNoWarningIsShownAndTheItemsStillAre) {
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  EXPECT_TRUE(m_messages.texts.empty());
  EXPECT_EQ(ReadExpected("statements_data.xml"), DataSection(m_file.bytes));
}

TEST_F(StatementsTest, WithoutCostReportTheScheduleIsLeftOut) {
  m_data.lCostReport = 0;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  EXPECT_EQ(std::string::npos, m_file.bytes.find("ScheduleCostGoodsManufactured"));
  EXPECT_NE(std::string::npos, m_file.bytes.find("\t\t\t\t<Cos>F1</Cos>\r\n"));
}

TEST_F(StatementsTest, AWriteFailureInsideAStatementFailsTheDocument) {
  // Fail at the first Item of the current assets, the 39th line of the document.
  m_file.failAtWrite = 38;
  EXPECT_FALSE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  ASSERT_EQ(39u, m_file.requests.size()) << "nothing is written after the failure";
  EXPECT_EQ("\t\t\t\t<CurrentAssets>\r\n", m_file.requests[37]);
  EXPECT_EQ(0, m_messages.texts.size()) << "the walk stopped before the noncurrent assets";
}

struct LabelCase {
  std::string name;
  std::string label;
};

TEST(CleanLabelTest, DropsBracketsSpacesAndTheManufacturingMark) {
  const LabelCase cases[] = {
      {"【製造】(製)材料費", "製造材料費"}, {"（株）", "株"},         {"材料(製)", "材料"},
      {"　  　", ""},                        {"", ""},                  {"《［仮］》 払", "仮払"},
      {"A B", "AB"},                         {"(製造)", "(製造)"},
  };
  for (const LabelCase& c : cases) EXPECT_EQ(c.label, ClReportWriter::CleanLabel(c.name)) << c.name;
}

TEST(CleanLabelTest, ComparesOnlyAtCharacterStarts) {
  // Each name holds a character whose second byte 0x81 is the first byte of a noise entry, and
  // the byte after it completes that entry: only whole characters are noise.
  const LabelCase cases[] = {
      {"メi", "メi"},          {"ａ@b", "ａ@b"},           {"求z", "求z"},
      {"普m", "普m"},          {"早n", "早n"},             {"【メs】 メt", "メsメt"},
      {"（ａy）", "ａy"},       {"材料メj(製)", "材料メj"},
  };
  for (const LabelCase& c : cases) {
    ASSERT_NE(std::string::npos, c.name.find('\x81')) << c.name;
    EXPECT_EQ(c.label, ClReportWriter::CleanLabel(c.name)) << c.name;
  }
}

}  // namespace
