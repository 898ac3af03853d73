#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "WriteReportTo.h"
#include "aggregate/NoteLines.h"
#include "aggregate/NoteSettings.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"
#include "report/StNOTEDEF.h"

namespace {

std::string ReadExpected(const std::string& name) {
  std::ifstream file(std::string(BEL_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The notes list of a document, from its start tag line to its end tag line.
std::string NotesSection(const std::string& document) {
  const std::string startTag = "\t\t<ListNotesNonConsolidated>\r\n";
  const std::string endTag = "\t\t</ListNotesNonConsolidated>\r\n";
  const std::size_t start = document.find(startTag);
  const std::size_t end = document.find(endTag);
  if (start == std::string::npos || end == std::string::npos) return std::string();
  return document.substr(start, end + endTag.size() - start);
}

// The notes known to the tax filing application, section by section: group, first number, and
// each row as its depth and element name.
struct ListedSection {
  int16_t group;
  int32_t firstNumber;
  const char* rows;
};

const ListedSection kListed[] = {
    {0, 1000010,
      "3 NotesGoingConcernAssumption"},
    {1, 1010010,
      "3 NotesSignificantAccountingPolicy; 4 ValuationBasisValuationMethodAssets"
      "; 5 ValuationBasisValuationMethodMarketableSecurities"
      "; 5 ValuationBasisValuationMethodInventories; 4 DepreciationMethodFixedAssets"
      "; 4 RecordingBasisReserves; 4 RecordingBasisRevenueExpense"
      "; 4 OtherSignificantMattersFundamentalsPreparingFinancialStatements"
      "; 5 InclusionInterestExpenseAcquisitionCost; 5 SignificantAccountingPoliciesOther"
      "; 6 SignificantAccountingPoliciesItemName; 6 SignificantAccountingPoliciesDescription"},
    {1, 1020010,
      "4 ChangesAccountingPrincipleProcedure"},
    {1, 1030010,
      "4 ChangesPresentation"},
    {2, 1060010,
      "3 NoteBalanceSheet; 4 PledgedAssets; 4 AllowanceDoubtfulAccountsDeductedDirectlyAssets"
      "; 5 AllowanceDoubtfulAccountsDeductedDirectlyCurrentAssets"
      "; 5 AllowanceDoubtfulAccountsDeductedDirectlyLongTermInvestments"
      "; 4 DepreciationTangibleAssets; 4 AmountGuaranties; 4 AmountNotesReceivableDiscounted"
      "; 4 AmountNotesReceivableEndorsed; 4 MaterialCompensationObligationDamageLitigation"
      "; 4 CircumstanceDoubtfulLoan; 4 DishonoredNotesNotesPayable"
      "; 4 MonetaryReceivablesPayablesAffiliates"
      "; 5 MonetaryReceivablesPayablesAffiliatesDetails"
      "; 6 MonetaryReceivablesPayablesAffiliatesAccountName"
      "; 6 MonetaryReceivablesPayablesAffiliatesAmount; 4 MonetaryReceivablesPayablesDirectors"
      "; 5 MonetaryReceivablesDirectors; 5 MonetaryPayablesDirectors"
      "; 4 ParentCompanySecuritiesMarketableSecurities; 4 RecoverableInventoriesEtc"
      "; 4 SignificantOwnershipReservedAssets; 4 RevaluationLandBusiness"
      "; 4 RevenueReserveSpecialLaw; 4 AdvancedDepreciation"
      "; 4 NotesReceivablesNotesPayablesMaturedAtClosingDate"
      "; 5 AccountingMethodNotesReceivablesNotesPayablesMaturedClosingDate"
      "; 5 NotesReceivablesNotesPayablesMaturedAtClosingDateNotesReceivables"
      "; 5 NotesReceivablesNotesPayablesMaturedAtClosingDateNotesPayables"
      "; 4 AccountingMethodConsumptionTaxes; 4 OthersNotesBalanceSheet"
      "; 5 OthersNotesBalanceSheetItemName; 5 OthersNotesBalanceSheetDescription"},
    {3, 1070010,
      "3 NoteIncomeStatement; 4 TransactionsAffiliates; 5 SalesAffiliates; 5 PurchaseAffiliates"
      "; 5 OtherOperatingTransactionsAffiliates; 5 NonoperatingTransactionsAffiliates"
      "; 4 ValuationLossDeductedClosingInventories"
      "; 5 ValuationLossDeductedClosingInventoriesDetails"
      "; 6 ValuationLossDeductedClosingInventoriesItemName"
      "; 6 ValuationLossDeductedClosingInventoriesAmount; 4 IncomeTaxesPastYear"
      "; 4 OtherNotesIncomeStatement; 5 OtherNotesIncomeStatementItemName"
      "; 5 OtherNotesIncomeStatementDescription"},
    {4, 1080010,
      "3 NotesStatementChangesNetAssets; 4 MattersTypesTotalNumberSharesIssued; 5 SharesIssued"
      "; 6 IssuanceNewOrdinaryShares; 7 NumberSharesIssuanceNewOrdinaryShares-P"
      "; 7 NumberSharesIncreasedDuringPeriodIssuanceNewOrdinaryShares"
      "; 7 NumberSharesDecreasedDuringPeriodIssuanceNewOrdinaryShares"
      "; 7 NumberSharesIssuanceNewOrdinaryShares; 7 RemarksIssuanceNewOrdinaryShares"
      "; 6 IssuanceNewPreferenceShares"
      "; 7 NumberSharesEndPreviousPeriodIssuanceNewPreferenceShares-P"
      "; 7 NumberSharesIncreasedDuringPeriodIssuanceNewPreferenceShares"
      "; 7 NumberSharesDecreasedDuringPeriodIssuanceNewPreferenceShares"
      "; 7 NumberSharesEndPreviousPeriodIssuanceNewPreferenceShares"
      "; 7 RemarksIssuanceNewPreferenceShares; 6 TotalSharesIssued"
      "; 7 NumberSharesEndPreviousPeriodTotalSharesIssued-P"
      "; 7 NumberSharesIncreasedDuringPeriodTotalSharesIssued"
      "; 7 NumberSharesDecreasedDuringPeriodTotalSharesIssued"
      "; 7 NumberSharesEndPreviousPeriodTotalSharesIssued; 7 RemarksTotalSharesIssued"
      "; 4 MattersTypesTotalNumberTreasuryStock; 5 TreasuryStockTypesTotalNumber"
      "; 6 TreasuryOrdinaryShares; 7 NumberSharesTreasuryOrdinaryShares-P"
      "; 7 NumberSharesIncreasedDuringPeriodTreasuryOrdinaryShares"
      "; 7 NumberSharesDecreasedDuringPeriodTreasuryOrdinaryShares"
      "; 7 NumberSharesTreasuryOrdinaryShares; 7 RemarksTreasuryOrdinaryShares"
      "; 6 TotalTreasuryOrdinaryShares; 7 NumberSharesTotalTreasuryOrdinaryShares-P"
      "; 7 NumberSharesIncreasedDuringPeriodTotalTreasuryOrdinaryShares"
      "; 7 NumberSharesDecreasedDuringPeriodTotalTreasuryOrdinaryShares"
      "; 7 NumberSharesTotalTreasuryOrdinaryShares; 7 RemarksTotalTreasuryOrdinaryShares"
      "; 4 MattersSubscriptionRightsSharesTreasurySubscriptionRightsShares"
      "; 5 BreakdownSubscriptionRightsShares; 6 TypeStocksPurposeSubscriptionRightsShares"
      "; 6 NumberSharesPurposeSubscriptionRightsShares"
      "; 7 NumberSharesEndPreviousPeriodSubscriptionRightsShares-P"
      "; 7 NumberSharesIncreasedDuringPeriodSubscriptionRightsShares"
      "; 7 NumberSharesDecreasedDuringPeriodSubscriptionRightsShares"
      "; 7 NumberSharesEndPreviousPeriodSubscriptionRightsShares"
      "; 6 SubscriptionRightsSharesBalanceEndCurrentPeriod; 6 RemarksSubscriptionRightsShares"
      "; 5 MattersTreasurySubscriptionRightsShares"
      "; 6 TypeStocksPurposeTreasurySubscriptionRightsShares"
      "; 6 NumberSharesPurposeTreasurySubscriptionRightsShares"
      "; 6 TreasurySubscriptionRightsSharesBalanceEndCurrentPeriod; 4 MattersDividends"
      "; 5 InCaseCashDividend; 6 ItemsCashDividendTypeStocks; 7 TypeStocksCashDividend"
      "; 7 ResolutionCashDividend; 7 TotalDividendCashDividend; 7 DividendsPerShareCashDividend"
      "; 7 RecordDateCashDividend; 7 EffectiveDateCashDividend; 5 InCasePropertyDividend"
      "; 6 ItemsPropertyDividendTypeStocks; 7 TypeStocksPropertyDividend"
      "; 7 ResolutionPropertyDividend; 7 TypeDividendProperty; 7 BookValueDividendProperty"
      "; 7 DividendsPerSharePropertyDividend; 7 RecordDatePropertyDividend"
      "; 7 EffectiveDatePropertyDividend"
      "; 5 DividendsWhichEffectiveDatesAreAfterPeriodDividendsWhichRecordDatesArePeriod"
      "; 6 FundsDividendAfterPeriod; 6 InCaseCashDividendAfterPeriod"
      "; 7 ItemsCashDividendAfterPeriodTypeStocks; 8 TypeStocksCashDividendAfterPeriod"
      "; 8 ResolutionCashDividendAfterPeriod; 8 TotalDividendCashDividendAfterPeriod"
      "; 8 DividendsPerShareCashDividendAfterPeriod; 8 RecordDateCashDividendAfterPeriod"
      "; 8 EffectiveDateCashDividendAfterPeriod; 6 InCasePropertyDividendAfterPeriod"
      "; 7 ItemsPropertyDividendAfterPeriodTypeStocks; 8 TypeStocksPropertyDividendAfterPeriod"
      "; 8 ResolutionPropertyDividendAfterPeriod; 8 TypeDividendPropertyAfterPeriod"
      "; 8 BookValueDividendPropertyAfterPeriod; 8 DividendsPerSharePropertyDividendAfterPeriod"
      "; 8 RecordDatePropertyDividendAfterPeriod; 8 EffectiveDatePropertyDividendAfterPeriod"},
    {5, 1090010,
      "3 NotesTaxEffectAccounting; 4 MajorCauseDeferredTaxAssets"
      "; 4 MajorCauseDeferredTaxLiabilities"},
    {6, 1100010,
      "3 NotesFixedAssetsUsingFinanceLease; 4 EquivalentValueAcquisitionValueEndPeriod"
      "; 4 EquivalentValueAccumulatedDepreciationEndPeriod"
      "; 4 EquivalentValueUnexpiredLeasePaymentEndPeriod; 4 OtherSignificantMattersLeasedAssets"},
    {7, 1130010,
      "3 NotesRelatedPartyTransactions; 4 BreakdownRelatedPartyTransactions; 5 NameRelatedParty"
      "; 5 RatioVotingRightsOwnedCompanyTotalVotingRightsOwnedAllShareholdersRelatedParty"
      "; 5 RatioVotingRightsOwnedRelatedPartyTotalVotingRightsOwnedAllShareholdersCompany"
      "; 5 RelationshipCompanyRelatedParty; 5 DetailsTransactions"
      "; 5 TransactionAmountTransactionType; 6 ItemsTransactions; 7 TransactionType"
      "; 7 TransactionAmount; 5 TransactionTermsDecisionPolicyTransactionTerms"
      "; 5 EndingBalancesMajorItemsReceivablesPayablesTransactions; 5 ChangesTransactionTerms"},
    {8, 1140010,
      "3 NotesPerShareInformation; 4 NetAssetsPerShare; 4 NetIncomeNetLossPerShare"},
    {9, 1150010,
      "3 NotesMaterialSubsequentEvents"},
    {10, 1170010,
      "3 ItemsOtherNotes; 4 ItemNameOtherNotes; 4 ItemDescriptionOtherNotes"},
};

TEST(NoteDefinitionTest, TableHoldsTheListedNotesInOrder) {
  std::size_t index = 0;
  for (const ListedSection& section : kListed) {
    std::istringstream rows(section.rows);
    std::string row;
    int32_t number = section.firstNumber;
    while (std::getline(rows, row, ';')) {
      std::istringstream fields(row);
      int depth = 0;
      std::string name;
      fields >> depth >> name;
      ASSERT_LT(index, kNoteDefCount) << name;
      const StNOTEDEF& note = g_arrNoteDef[index];
      EXPECT_EQ(section.group, note.sGroup) << name;
      EXPECT_EQ(number, note.lNoteNo) << name;
      EXPECT_EQ(depth, note.sDepth) << name;
      EXPECT_STREQ(name.c_str(), note.pszElement) << index;
      number += 10;
      ++index;
    }
  }
  EXPECT_EQ(kNoteDefCount, index);
  const StNOTEDEF& end = g_arrNoteDef[kNoteDefCount];
  EXPECT_TRUE(IsNoteDefEnd(end));
  EXPECT_EQ(0, end.sGroup);
  EXPECT_EQ(0, end.sDepth);
  EXPECT_STREQ("", end.pszElement);
}

// One note's entry of the saved notes text, texts written with entities as the accounting
// application saves them.
std::string Entry(const std::string& idLine, const std::string& disp, const std::vector<std::string>& lines,
                  bool withValue = true) {
  std::string entry = "<Note>\r\n" + idLine + "\r\n<Name>n</Name>\r\n<Group>g</Group>\r\n<Disp>" + disp + "</Disp>\r\n";
  entry += withValue ? "<Value>\r\n" : "<Text>\r\n";
  for (const std::string& line : lines) entry += "<Line>" + line + "</Line>\r\n";
  entry += withValue ? "</Value>\r\n" : "</Text>\r\n";
  return entry + "</Note>\r\n";
}

std::string Id(int32_t number) { return "<ID>" + std::to_string(number) + "</ID>"; }

class NotesListTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_writer.m_pNoteLines = &m_lines;
    m_writer.m_pNoteDisp = &m_flags;
    m_writer.m_bNotes = 1;
    for (signed char& flag : m_flags) flag = 1;
    m_data = {};
  }

  MemoryOutputFile m_file;
  ClReportWriter m_writer;
  std::vector<std::string> m_lines;
  NoteDisplayFlags m_flags;
  StDATAINFO m_data;
};

// Shown, hidden, group-disabled, childless, lineless and hidden-parent notes.
std::string FixtureText() {
  const std::string longLine = std::string(150, 'x') + "担保資産の説明" + std::string(150, 'y');
  return std::string("<Notes>\r\n") +
         Entry(Id(1000010), "1", {"継続企業の前提に関する注記です。", "a&amp;b &quot;c&quot; &lt;d&gt;", ""}) +
         // Significant accounting policies: the heading and the assets' valuation are hidden,
         // two notes below them are shown.
         Entry(Id(1010010), "0", {"方針の見出し"}) +
         Entry(Id(1010020), "0", {"資産の評価"}) +
         Entry(Id(1010040), "1", {"棚卸資産は総平均法による原価法"}) +
         Entry(Id(1010050), "1", {"定率法</Line>による"}) +
         Entry(Id(1030010), "1", {"表示方法の変更"}, false) +
         // Balance sheet: a shown heading without lines; a number followed by more text.
         Entry(Id(1060010), "1", {}) +
         Entry(Id(1060020) + " 担保資産", "1", {"建物 1,000千円", longLine}) +
         Entry(Id(1060150), "1", {"関係会社に対する短期金銭債権"}) +
         // Changes in net assets: a deep chain under a hidden level.
         Entry(Id(1080010), "1", {}) +
         Entry(Id(1080500), "0", {}) +
         Entry(Id(1080700), "1", {}) +
         Entry(Id(1080710), "1", {"普通株式"}) +
         Entry(Id(1080740), "1", {"1,000,000円"}) +
         // Tax effect accounting: shown in the text, but its group is switched off.
         Entry(Id(1090010), "1", {"税効果"}) +
         Entry(Id(1090020), "1", {"繰延税金資産"}) +
         // The last note of the table, under a hidden heading.
         Entry(Id(1170030), "1", {"その他の注記"});
}

constexpr int16_t kGroupTaxEffect = 5;

TEST_F(NotesListTest, ShownNotesAndTheirLinesMatchTheExpectedBytes) {
  m_lines = SplitNoteLines(FixtureText());
  m_flags[kGroupTaxEffect] = 0;
  ASSERT_EQ(1, WriteReportTo(m_writer, m_file, m_data));
  EXPECT_EQ(ReadExpected("notes_list.xml"), NotesSection(m_file.bytes));
  EXPECT_NE(std::string::npos, m_file.bytes.find("\t\t</ListNotesNonConsolidated>\r\n\t</DATA>\r\n"))
      << "the notes are the last section of the data";
}

TEST_F(NotesListTest, WithoutShownNotesTheListIsEmpty) {
  m_lines = SplitNoteLines(FixtureText());
  for (signed char& flag : m_flags) flag = 0;
  ASSERT_EQ(1, WriteReportTo(m_writer, m_file, m_data));
  EXPECT_EQ("\t\t<ListNotesNonConsolidated>\r\n\t\t</ListNotesNonConsolidated>\r\n", NotesSection(m_file.bytes));

  // Notes that were not read make no list at all.
  MemoryOutputFile file;
  m_writer.m_bNotes = 0;
  for (signed char& flag : m_flags) flag = 1;
  ASSERT_EQ(1, WriteReportTo(m_writer, file, m_data));
  EXPECT_EQ(std::string::npos, file.bytes.find("ListNotesNonConsolidated"));
}

struct DisplayedCase {
  const char* name;
  std::vector<std::string> lines;
  bool displayed;
};

TEST(NoteDisplayedTest, TheDisplayLineThreeLinesBelowTheIdDecides) {
  const DisplayedCase cases[] = {
      {"shown", {"<ID>1000010</ID>", "", "", "<Disp>1</Disp>"}, true},
      {"hidden", {"<ID>1000010</ID>", "", "", "<Disp>0</Disp>"}, false},
      {"only the first character counts", {"<ID>1000010", "", "", "<Disp>10"}, true},
      {"nothing after Disp", {"<ID>1000010", "", "", "<Disp>"}, false},
      {"number further on the line", {"<ID> note 1000010 of 3", "", "", "x<Disp>1"}, true},
      {"number before the ID", {"1000010 <ID>", "", "", "<Disp>1"}, false},
      {"entry cut short", {"<ID>1000010", "", "<Disp>1"}, false},
      {"a later entry decides", {"<ID>1000010", "", "", "<Value>", "<ID>1000010", "", "", "<Disp>1"}, true},
      {"another number", {"<ID>1000020", "", "", "<Disp>1"}, false},
      {"no lines", {}, false},
  };
  for (const DisplayedCase& c : cases) {
    ClReportWriter writer;
    writer.m_pNoteLines = &c.lines;
    EXPECT_EQ(c.displayed, writer.IsNoteDisplayed(1000010)) << c.name;
  }
}

// The writer indents by its open elements, a note that is not shown included; that is the
// table's own depth only because the depths rise by one level per generation.
TEST(NoteTableTest, DepthsRiseOneLevelPerGeneration) {
  constexpr int16_t kListDepth = 2;
  int16_t previous = kListDepth;
  for (std::size_t row = 0; row < kNoteDefRows && !IsNoteDefEnd(g_arrNoteDef[row]); ++row) {
    EXPECT_GT(g_arrNoteDef[row].sDepth, kListDepth) << g_arrNoteDef[row].pszElement;
    EXPECT_LE(g_arrNoteDef[row].sDepth, previous + 1) << g_arrNoteDef[row].pszElement;
    previous = g_arrNoteDef[row].sDepth;
  }
}

}  // namespace
