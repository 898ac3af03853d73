/*
 * Checks the statement of changes in net assets that the report writer makes from account rows.
 * The fixture turns RowSpec entries, given in ten-thousandths, into a ClAccountRowList through
 * AddRows. WriteReportTo then writes the whole document into an in-memory file, and Section cuts
 * out the StatementChangesNetAssets element. That element is compared with an expected file or
 * with inline text. SetUp zeroes m_data before every test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ReadExpected.h"
#include "WriteReportTo.h"
#include "aggregate/ClAccountRowList.h"
#include "aggregate/StACCOUNTSUM.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

namespace {

// One whole unit in the rows' ten-thousandths: a closing balance of 1000 * kUnit is written as
// 1000 in the report.
constexpr int64_t kUnit = 10000;

// From the section's start tag line to its end tag line; as far as the document got when the
// end tag is missing.
std::string Section(const std::string& document, const std::string& element) {
  // The start tag must have its two-tab indent and CRLF; a tag at another depth, or ending in LF
  // alone, is not found and the result is empty.
  const std::size_t start = document.find("\t\t<" + element + ">\r\n");
  if (start == std::string::npos) return std::string();
  const std::string endTag = "\t\t</" + element + ">\r\n";
  // The search begins at start, so an end tag of the same name earlier in the document is not
  // taken.
  const std::size_t end = document.find(endTag, start);
  if (end == std::string::npos) return document.substr(start);
  // The length runs through the end tag's own line: with start 10, end 50 and a 30-byte end tag,
  // this is substr(10, 70).
  return document.substr(start, end + endTag.size() - start);
}

// Balances in ten-thousandths.
struct RowSpec {
  const char* formal;
  int64_t opening;
  int64_t period;
  int64_t closing;
  uint32_t nature;
  int16_t kind;
};

class NetAssetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears the data info so no setting carries over from an earlier test.
    m_data = {};
  }

  void AddRows(const std::vector<RowSpec>& specs) {
    for (const RowSpec& given : specs) {
      StACCOUNTSUM row = {};
      // The formal name must fit in formalName together with its terminator.
      std::strcpy(row.formalName, given.formal);
      row.openingBalance = given.opening;
      row.periodAmount = given.period;
      row.closingBalance = given.closing;
      row.natureCode = given.nature;
      row.kind = given.kind;
      // A refused append ends AddRows at that row, and the rows after it are not added.
      ASSERT_TRUE(m_rows.Append(row));
    }
  }

  ClAccountRowList m_rows;
  MemoryOutputFile m_file;
  ReportContent m_content;
  ReportOutlets m_outlets;
  StDATAINFO m_data;
};

TEST_F(NetAssetsTest, EquityItemsMatchTheExpectedBytes) {
  AddRows({
      {"純資産の部", 99 * kUnit, 99 * kUnit, 99 * kUnit, 0x80288000u, 2},  // a heading: never summed
      {"資本金", 1000 * kUnit, 0, 1000 * kUnit, 0x80288000u, 0},
      // Each row is cut to whole units before it is added: 0.6 + 0.6 adds nothing.
      {"資本金端数A", 6000, 6000, 6000, 0x80288040u, 0},
      {"資本金端数B", 6000, 6000, 6000, 0x80288020u, 3},
      {"資本金類似", 777 * kUnit, 0, 777 * kUnit, 0x80288001u, 0},  // not the item's exact code
      {"資本準備金A", 0, 6000, 6000, 0x80282080u, 0},
      {"資本準備金B", 0, 6000, 6000, 0x80282080u, 0},
      {"別途積立金", 500 * kUnit, 100 * kUnit, 600 * kUnit, 0x80281040u, 0},
      {"新築積立金", 0, 200 * kUnit + 9999, 200 * kUnit + 9999, 0x80281040u, 0},
      {"【別途積立金】", 50 * kUnit, 0, 50 * kUnit, 0x80281040u, 0},
      {"繰越利益剰余金", 1000 * kUnit, 0, 1000 * kUnit, 0x80281048u, 0},
      {"自己株式", -100 * kUnit, -(50 * kUnit + 5000), -(150 * kUnit + 5000), 0x80280800u, 0},
      {"新株予約権", 0, 10 * kUnit, 10 * kUnit, 0x80220000u, 3},
      {"当期純損失", 0, -(300 * kUnit + 9999), -(300 * kUnit + 9999), 0x40200040u, 2},
  });
  // Only this test sets statement; the other tests write with the content's default.
  m_content.statement = 2;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  EXPECT_EQ(ReadExpected("net_assets.xml"), Section(m_file.bytes, "StatementChangesNetAssets"));
}

struct NetIncomeCase {
  const char* name;
  int64_t opening;
  int64_t period;
  int64_t closing;
  int64_t netIncome;
  std::string item;  // the lines of the retained earnings' item
};

TEST_F(NetAssetsTest, NetIncomeIsTheOneNamedChangeOfRetainedEarnings) {
  const NetIncomeCase cases[] = {
      {"net income without booked changes", 1000, 0, 1000, 300,
       "\t\t\t<ChangesNetAssetsItem>\r\n"
       "\t\t\t\t<AccountList>繰越利益剰余金</AccountList>\r\n"
       "\t\t\t\t<BalanceEndPreviousPeriod>1000</BalanceEndPreviousPeriod>\r\n"
       "\t\t\t\t<ChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t\t<TotalChangesItemsDuringPeriod>0</TotalChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t\t<ChangesItem>\r\n"
       "\t\t\t\t\t\t<Reason>当期純利益</Reason>\r\n"
       "\t\t\t\t\t\t<Amount>300</Amount>\r\n"
       "\t\t\t\t\t</ChangesItem>\r\n"
       "\t\t\t\t</ChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t<BalanceEndCurrentPeriod>1000</BalanceEndCurrentPeriod>\r\n"
       "\t\t\t</ChangesNetAssetsItem>\r\n"},
      {"zero net income with booked changes", 0, 40, 40, 0,
       "\t\t\t<ChangesNetAssetsItem>\r\n"
       "\t\t\t\t<AccountList>繰越利益剰余金</AccountList>\r\n"
       "\t\t\t\t<ChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t\t<TotalChangesItemsDuringPeriod>40</TotalChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t</ChangesItemsDuringPeriod>\r\n"
       "\t\t\t\t<BalanceEndCurrentPeriod>40</BalanceEndCurrentPeriod>\r\n"
       "\t\t\t</ChangesNetAssetsItem>\r\n"},
      {"zero net income without changes", -70, 0, -70, 0,
       "\t\t\t<ChangesNetAssetsItem>\r\n"
       "\t\t\t\t<AccountList>繰越利益剰余金</AccountList>\r\n"
       "\t\t\t\t<BalanceEndPreviousPeriod>-70</BalanceEndPreviousPeriod>\r\n"
       "\t\t\t\t<BalanceEndCurrentPeriod>-70</BalanceEndCurrentPeriod>\r\n"
       "\t\t\t</ChangesNetAssetsItem>\r\n"},
  };
  // The fixture's rows are cleared for each case, and each case gets a new file, so no earlier
  // case's bytes reach the compared section.
  for (const NetIncomeCase& c : cases) {
    m_rows.Clear();
    MemoryOutputFile file;
    // The net income row carries its amount in period alone. In the first case it becomes a
    // ChangesItem with amount 300, while the total of 0 comes from the retained earnings' own
    // period.
    AddRows({{"繰越利益剰余金", c.opening * kUnit, c.period * kUnit, c.closing * kUnit, 0x80281048u, 0},
             {"当期純利益", 0, c.netIncome * kUnit, 0, 0x40200040u, 2}});
    ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, file, m_data)) << c.name;
    // The item follows the Select line, and it is the only item, because the net income row makes
    // no ChangesNetAssetsItem of its own.
    EXPECT_EQ("\t\t<StatementChangesNetAssets>\r\n\t\t\t<Select>1</Select>\r\n" + c.item +
                  "\t\t</StatementChangesNetAssets>\r\n",
              Section(file.bytes, "StatementChangesNetAssets"))
        << c.name;
  }
}

TEST_F(NetAssetsTest, RetainedEarningsWithoutANetIncomeRowFailTheDocument) {
  AddRows({{"資本金", 0, 0, 1000 * kUnit, 0x80288000u, 0},
           {"繰越利益剰余金", 0, 0, 5 * kUnit, 0x80281048u, 0}});
  // Retained earnings of 5 units with no net income row make the write fail.
  EXPECT_FALSE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  // The section stops before the retained earnings' item; the root is still closed.
  EXPECT_EQ("\t\t<StatementChangesNetAssets>\r\n"
            "\t\t\t<Select>1</Select>\r\n"
            "\t\t\t<ChangesNetAssetsItem>\r\n"
            "\t\t\t\t<AccountList>資本金</AccountList>\r\n"
            "\t\t\t\t<BalanceEndCurrentPeriod>1000</BalanceEndCurrentPeriod>\r\n"
            "\t\t\t</ChangesNetAssetsItem>\r\n"
            "</REPORT>\r\n",
            Section(m_file.bytes, "StatementChangesNetAssets"));

  // Retained earnings that sum to zero need no net income row.
  std::prev(m_rows.end())->closingBalance = 9999;
  // A new file, so the failed document's bytes are not mixed in; the closing of 9999 is below one
  // unit, so it is cut to zero.
  MemoryOutputFile file;
  EXPECT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, file, m_data));
}

}  // namespace
