// The tie-out over small documents: a balanced one, and copies of it with one figure broken.
// Documents are Shift_JIS like the export's (the literals here are code page 932); what the
// tie-out reports is UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StatementTree.h"
#include "TieOut.h"
#include "TieOutReport.h"

namespace {

// Closed books: assets 1,000 = liabilities 300 + net assets 700; net income 50 in both statements;
// cost of goods manufactured 600 carried into cost of sales.
const std::string kBalanced =
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
    "<REPORT><SYSTEM></SYSTEM><BASIC><KOMONSAKINAME>株式会社検算</KOMONSAKINAME>"
    "<JIGYOUNENDOFROM>20240401</JIGYOUNENDOFROM><JIGYOUNENDOTO>20250331</JIGYOUNENDOTO></BASIC><DATA>"
    "<BalanceSheet>"
    "<Assets Label=\"資産の部\" Amount=\"1000\">"
    "<CurrentAssets Label=\"流動資産\" Amount=\"600\"><Item Label=\"現金\">400</Item><Item Label=\"売掛金\">200</Item></CurrentAssets>"
    "<NoncurrentAssets Label=\"固定資産\" Amount=\"400\">"
    "<PropertyPlantAndEquipment Label=\"有形固定資産\" Amount=\"400\"><Item Label=\"建物\">400</Item></PropertyPlantAndEquipment>"
    "<IntangibleAssets></IntangibleAssets><InvestmentsAndOtherAssets></InvestmentsAndOtherAssets>"
    "</NoncurrentAssets>"
    "<DeferredAssets Label=\"繰延資産\" Amount=\"\"></DeferredAssets>"
    "</Assets>"
    "<Liabilities Label=\"負債の部\" Amount=\"300\">"
    "<CurrentLiabilities Label=\"流動負債\" Amount=\"300\"><Item Label=\"買掛金\">300</Item></CurrentLiabilities>"
    "<NoncurrentLiabilities></NoncurrentLiabilities>"
    "</Liabilities>"
    "<NetAssets Label=\"純資産の部\" Amount=\"700\"><Item Label=\"資本金\">500</Item><Item Label=\"繰越利益剰余金\">200</Item></NetAssets>"
    "</BalanceSheet>"
    "<IncomeStatement>"
    "<NetSales Label=\"売上高\" Amount=\"1000\"><Item Label=\"売上\">1000</Item></NetSales>"
    "<CostOfSales Label=\"売上原価\" Amount=\"600\"><Item Label=\"当期製品製造原価\">600</Item></CostOfSales>"
    "<GrossProfit Label=\"売上総利益\" Amount=\"400\"></GrossProfit>"
    "<SellingGeneralAndAdministrativeExpenses Label=\"販管費\" Amount=\"300\"><Item Label=\"給料\">300</Item>"
    "</SellingGeneralAndAdministrativeExpenses>"
    "<OperatingIncome Label=\"営業利益\" Amount=\"100\"></OperatingIncome>"
    "<NonOperatingIncome Label=\"営業外収益\" Amount=\"\"></NonOperatingIncome><NonOperatingExpenses></NonOperatingExpenses>"
    "<OrdinaryIncome Label=\"経常利益\" Amount=\"100\"></OrdinaryIncome>"
    "<ExtraordinaryIncome></ExtraordinaryIncome><ExtraordinaryLoss></ExtraordinaryLoss>"
    "<IncomeBeforeIncomeTaxes Label=\"税引前当期純利益\" Amount=\"100\"></IncomeBeforeIncomeTaxes>"
    "<IncomeTaxes><Item Label=\"法人税等\">50</Item></IncomeTaxes>"
    "<NetIncome Label=\"当期純利益\" Amount=\"50\"></NetIncome>"
    "</IncomeStatement>"
    "<ScheduleCostGoodsManufactured>"
    "<MaterialCost Label=\"材料費\" Amount=\"300\"><Item Label=\"材料\">300</Item></MaterialCost>"
    "<LaborCost Label=\"労務費\" Amount=\"200\"><Item Label=\"賃金\">200</Item></LaborCost>"
    "<OverheadExpenses Label=\"経費\" Amount=\"100\"><Item Label=\"外注費\">100</Item></OverheadExpenses>"
    "<TotalProductionCostUtilized Label=\"当期総製造費用\" Amount=\"600\"></TotalProductionCostUtilized>"
    "<WorkProcessBeginningInventories></WorkProcessBeginningInventories>"
    "<SubtotalScheduleCostGoodsManufactured Label=\"合計\" Amount=\"600\"></SubtotalScheduleCostGoodsManufactured>"
    "<WorkProcessClosingInventories></WorkProcessClosingInventories>"
    "<CostFinishedGoods Label=\"当期製品製造原価\" Amount=\"600\"></CostFinishedGoods>"
    "</ScheduleCostGoodsManufactured>"
    "<StatementChangesNetAssets><Select>1</Select><ChangesNetAssetsItem><AccountList>繰越利益剰余金</AccountList>"
    "<ChangesItemsDuringPeriod><TotalChangesItemsDuringPeriod>0</TotalChangesItemsDuringPeriod>"
    "<ChangesItem><Reason>当期純利益</Reason><Amount>50</Amount></ChangesItem></ChangesItemsDuringPeriod>"
    "</ChangesNetAssetsItem></StatementChangesNetAssets>"
    "</DATA></REPORT>\r\n";

// The balanced document with each of the given texts replaced; the test fails when one is absent.
std::string Broken(const std::vector<std::pair<std::string, std::string>>& replacements) {
  // Each replacement changes only the first occurrence of its text, and the replacements apply in
  // order to the already changed copy. A pattern must therefore single out the intended figure:
  // "Amount=\"1000\">" hits the Assets heading, which comes before NetSales. A pattern that is not
  // found is reported as a failure and skipped, and the text goes on unchanged.
  std::string text = kBalanced;
  for (const auto& [from, to] : replacements) {
    const std::string::size_type at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

StatementTree Load(const std::string& text) {
  StatementTree tree;
  // A load failure is reported with the tree's own reason, but the tree is still returned, so the
  // calling test carries on with it.
  EXPECT_TRUE(tree.LoadText(text)) << tree.Failure();
  return tree;
}

std::vector<std::string> Names(const std::vector<const TieOutCheck*>& checks) {
  std::vector<std::string> names;
  // Joins group and subject with ": " in the checks' own order, so comparing against an expected
  // list checks order and count too, e.g. "Balance sheet: Assets 資産の部".
  for (const TieOutCheck* check : checks) names.push_back(check->group + ": " + check->subject);
  return names;
}

const TieOutCheck* FindCheck(const TieOut& tieOut, const std::string& group, const std::string& subject) {
  // Returns the first check that has both the group and the subject, or null when none has them;
  // callers assert non-null before using it.
  for (const TieOutCheck& check : tieOut.Checks()) {
    if (check.group == group && check.subject == subject) return &check;
  }
  return nullptr;
}

TEST(TieOutTest, BalancedBooksAgreeInEveryCheck) {
  const StatementTree tree = Load(kBalanced);
  const TieOut tieOut(tree.Root());
  // The balanced document yields no finding, and no section whose items differ from its heading.
  EXPECT_TRUE(tieOut.Findings().empty());
  EXPECT_TRUE(tieOut.SectionDifferences().empty());
  for (const TieOutCheck& check : tieOut.Checks()) {
    // Agrees, not merely WithinTruncation: every figure in kBalanced is exact.
    EXPECT_EQ(TieStatus::Agrees, check.status) << check.group << ": " << check.subject;
  }
  // Every kind of check ran: a balanced document is not one where nothing was compared.
  for (const char* group : {"Balance sheet", "Balance sheet sections", "Income statement sections",
                            "Cost of goods manufactured sections", "Income statement steps", "Net income",
                            "Cost of goods manufactured"}) {
    bool seen = false;
    // A group counts as seen when at least one check carries it, whatever that check's status.
    for (const TieOutCheck& check : tieOut.Checks()) seen = seen || check.group == group;
    EXPECT_TRUE(seen) << group;
  }
  // The company name is read from the Shift_JIS document and must come out in the report as UTF-8,
  // beside the fiscal year's start and end as written in BASIC.
  const std::string report = FormatTieOutReport("balanced.xml", tree.Root(), tieOut);
  EXPECT_NE(std::string::npos, report.find(u8"株式会社検算  fiscal year 20240401 to 20250331")) << report;
  EXPECT_NE(std::string::npos, report.find("\nTies out:")) << report;
}

// One broken copy of kBalanced: fault names it in failure messages, replacements make it, and
// findings lists the expected "group: subject" names in the order TieOut reports them.
struct BrokenCase {
  const char* fault;
  std::vector<std::pair<std::string, std::string>> replacements;
  std::vector<std::string> findings;
};

TEST(TieOutTest, EachBrokenFigureIsNamed) {
  // Traced: liabilities 210 + net assets 700 = 910 against assets 1,000. Gross profit 410 is
  // checked against 1,000 - 600 = 400, and operating income is then computed as 410 - 300 = 110
  // against 100, so one broken figure gives two findings. In the schedule case, sales and cost of
  // sales both rise by 50, so gross profit stays 1,050 - 650 = 400 and only the schedule's 600
  // against the carried 650 is named. Labour 250 keeps its own section tied but makes 300 + 250 +
  // 100 = 650 against 600.
  const std::vector<BrokenCase> cases = {
      {"liabilities heading off by 90",
       {{"<Liabilities Label=\"負債の部\" Amount=\"300\">", "<Liabilities Label=\"負債の部\" Amount=\"210\">"}},
       {u8"Balance sheet: Assets 資産の部"}},
      {"net income in the equity statement differs",
       {{"<Amount>50</Amount>", "<Amount>40</Amount>"}},
       {u8"Net income: IncomeStatement/NetIncome"}},
      {"net income missing from the equity statement",
       {{"<ChangesItem><Reason>当期純利益</Reason><Amount>50</Amount></ChangesItem>", ""}},
       {u8"Net income: IncomeStatement/NetIncome"}},
      {"gross profit that is not sales less cost of sales",
       {{"Amount=\"400\"></GrossProfit>", "Amount=\"410\"></GrossProfit>"}},
       {u8"Income statement steps: GrossProfit 売上総利益", u8"Income statement steps: OperatingIncome 営業利益"}},
      {"schedule's cost of goods manufactured differs from cost of sales",
       {{"<Item Label=\"当期製品製造原価\">600</Item>", "<Item Label=\"当期製品製造原価\">650</Item>"},
        {"<CostOfSales Label=\"売上原価\" Amount=\"600\">", "<CostOfSales Label=\"売上原価\" Amount=\"650\">"},
        {"<NetSales Label=\"売上高\" Amount=\"1000\"><Item Label=\"売上\">1000</Item>",
         "<NetSales Label=\"売上高\" Amount=\"1050\"><Item Label=\"売上\">1050</Item>"}},
       {u8"Cost of goods manufactured: CostFinishedGoods 当期製品製造原価"}},
      {"cost of goods manufactured not carried into cost of sales",
       {{"<Item Label=\"当期製品製造原価\">600</Item>", "<Item Label=\"仕入高\">600</Item>"}},
       {u8"Cost of goods manufactured: CostFinishedGoods 当期製品製造原価"}},
      {"production cost that is not the sum of its parts",
       {{"<LaborCost Label=\"労務費\" Amount=\"200\"><Item Label=\"賃金\">200</Item>",
         "<LaborCost Label=\"労務費\" Amount=\"250\"><Item Label=\"賃金\">250</Item>"}},
       {u8"Cost of goods manufactured: TotalProductionCostUtilized 当期総製造費用"}},
  };
  for (const BrokenCase& c : cases) {
    // The case that relabels the carried item keeps every total at 600 yet still expects the
    // schedule's figure to be named, so the match to cost of sales depends on the item's label and
    // not only on its amount.
    const StatementTree tree = Load(Broken(c.replacements));
    const TieOut tieOut(tree.Root());
    // Comparing whole lists fails on an extra, missing or reordered finding, not just on a missing
    // expected one.
    EXPECT_EQ(c.findings, Names(tieOut.Findings())) << c.fault;
    const std::string report = FormatTieOutReport("broken.xml", tree.Root(), tieOut);
    // The report's count line must show exactly the number of expected findings.
    EXPECT_NE(std::string::npos, report.find("Does not tie out: " + std::to_string(c.findings.size())))
        << c.fault << "\n" << report;
    for (const std::string& finding : c.findings) {
      // Each finding stands on its own line, indented two spaces and followed by a comma that
      // separates it from the details after it.
      EXPECT_NE(std::string::npos, report.find("\n  " + finding + ",")) << c.fault << "\n" << report;
    }
  }
}

TEST(TieOutTest, SectionThatShowsOtherThanItsTotalIsShownButStillTiesOut) {
  // Treasury shares shown as a plain amount under net assets, which they lower.
  const StatementTree tree = Load(Broken({{"<Item Label=\"繰越利益剰余金\">200</Item>",
                                           "<Item Label=\"繰越利益剰余金\">240</Item><Item Label=\"自己株式\">20</Item>"}}));
  // The net assets items now sum to 500 + 240 + 20 = 760 against the stated 700. The balance sheet
  // equation uses headings, 1,000 = 300 + 700, so nothing is a finding, and the section appears
  // only among SectionDifferences.
  const TieOut tieOut(tree.Root());
  EXPECT_TRUE(tieOut.Findings().empty());
  EXPECT_EQ(std::vector<std::string>{u8"Balance sheet sections: NetAssets 純資産の部"}, Names(tieOut.SectionDifferences()));
  // The difference is the heading less the items' sum, 700 - 760 = -60; the cast gives gtest a
  // plain integer to compare and print.
  EXPECT_EQ(-60, static_cast<long long>(tieOut.SectionDifferences().front()->Difference()));
  const std::string report = FormatTieOutReport("sections.xml", tree.Root(), tieOut);
  // Section differences are listed with the same two-space indent, followed by the difference in
  // yen.
  EXPECT_NE(std::string::npos, report.find(u8"\n  NetAssets 純資産の部, difference -60")) << report;
}

TEST(TieOutTest, OpenBooksBalanceWithThePeriodsNetIncome) {
  // Net assets is stated at 650 with its items at 500 + 150 = 650, as in books still open.
  // Liabilities and net assets alone give only 300 + 650 = 950.
  const StatementTree tree = Load(Broken({{"<NetAssets Label=\"純資産の部\" Amount=\"700\">", "<NetAssets Label=\"純資産の部\" Amount=\"650\">"},
                                          {"<Item Label=\"繰越利益剰余金\">200</Item>", "<Item Label=\"繰越利益剰余金\">150</Item>"}}));
  const TieOut tieOut(tree.Root());
  EXPECT_TRUE(tieOut.Findings().empty());
  // The balance check still agrees by adding the period's net income: 300 + 650 + 50 = 1,000, and
  // its basis names that sum.
  const TieOutCheck* balance = FindCheck(tieOut, "Balance sheet", u8"Assets 資産の部");
  ASSERT_NE(nullptr, balance);
  EXPECT_EQ(TieStatus::Agrees, balance->status);
  EXPECT_EQ("Liabilities + NetAssets + NetIncome", balance->basis);
  EXPECT_EQ(1000, static_cast<long long>(balance->computed));
}

TEST(TieOutTest, TruncatedFiguresAgreeWithinOneYenEach) {
  struct Case {
    const char* cash;
    TieStatus status;
  };
  // Current assets 600 over two items: each item lost less than one yen to truncation.
  for (const Case& c : {Case{"399", TieStatus::WithinTruncation}, Case{"398", TieStatus::WithinTruncation},
                        Case{"397", TieStatus::Differs}, Case{"402", TieStatus::WithinTruncation},
                        Case{"403", TieStatus::Differs}}) {
    // Current assets is checked at 600 against cash plus receivables of 200. Cash of 399 or 398
    // leaves it 1 or 2 short and 402 leaves it 2 over, all within the allowance for three figures;
    // 397 and 403 are 3 off and differ.
    const StatementTree tree = Load(Broken({{"<Item Label=\"現金\">400</Item>", std::string("<Item Label=\"現金\">") + c.cash + "</Item>"}}));
    const TieOut tieOut(tree.Root());
    const TieOutCheck* section = FindCheck(tieOut, "Balance sheet sections", u8"CurrentAssets 流動資産");
    ASSERT_NE(nullptr, section) << c.cash;
    EXPECT_EQ(c.status, section->status) << c.cash;
  }
}

// An equation of n figures, each truncated toward zero, may be off by up to n - 1 yen, and no
// more: one stated figure moved at a time.
TEST(TieOutTest, AnEquationAgreesWithinOneYenForEachFigureButOne) {
  struct Case {
    const char* from;
    const char* to;
    const char* group;
    const char* subject;
    TieStatus status;
  };
  // Each fragment occurs once in kBalanced, so Broken moves exactly the stated figure under test.
  const char* const assets = "<Assets Label=\"資産の部\" Amount=\"1000\">";
  const char* const grossProfit = "Amount=\"400\"></GrossProfit>";
  const char* const production = "Amount=\"600\"></TotalProductionCostUtilized>";
  // Traced against the n - 1 allowance: 1,002 and 998 are 2 off 300 + 700 and pass, while 1,003 is
  // 3 off. Gross profit 402 is 2 off 1,000 - 600, while 403 is 3 off. Production cost spans four
  // figures and allows 3, so 603 passes and 604 differs.
  const Case cases[] = {
      // Assets against liabilities and net assets: three figures.
      {assets, "<Assets Label=\"資産の部\" Amount=\"1002\">", "Balance sheet", u8"Assets 資産の部",
       TieStatus::WithinTruncation},
      {assets, "<Assets Label=\"資産の部\" Amount=\"998\">", "Balance sheet", u8"Assets 資産の部",
       TieStatus::WithinTruncation},
      {assets, "<Assets Label=\"資産の部\" Amount=\"1003\">", "Balance sheet", u8"Assets 資産の部", TieStatus::Differs},
      // Gross profit from sales and cost of sales: three figures.
      {grossProfit, "Amount=\"402\"></GrossProfit>", "Income statement steps", u8"GrossProfit 売上総利益",
       TieStatus::WithinTruncation},
      {grossProfit, "Amount=\"403\"></GrossProfit>", "Income statement steps", u8"GrossProfit 売上総利益",
       TieStatus::Differs},
      // Production cost from materials, labour and overheads: four figures.
      {production, "Amount=\"603\"></TotalProductionCostUtilized>", "Cost of goods manufactured",
       u8"TotalProductionCostUtilized 当期総製造費用", TieStatus::WithinTruncation},
      {production, "Amount=\"604\"></TotalProductionCostUtilized>", "Cost of goods manufactured",
       u8"TotalProductionCostUtilized 当期総製造費用", TieStatus::Differs},
  };
  for (const Case& c : cases) {
    const StatementTree tree = Load(Broken({{c.from, c.to}}));
    const TieOut tieOut(tree.Root());
    const TieOutCheck* check = FindCheck(tieOut, c.group, c.subject);
    ASSERT_NE(nullptr, check) << c.to;
    EXPECT_EQ(c.status, check->status) << c.to;
  }
}

TEST(TieOutTest, MissingLinesAreCarriedOnOrLeftOut) {
  // No gross profit line: operating income is checked against sales less both expenses.
  {
    // With the GrossProfit element gone, operating income 100 still agrees with 1,000 - 600 - 300.
    const StatementTree tree = Load(Broken({{"<GrossProfit Label=\"売上総利益\" Amount=\"400\"></GrossProfit>", ""}}));
    const TieOut tieOut(tree.Root());
    EXPECT_TRUE(tieOut.Findings().empty());
    const TieOutCheck* operating = FindCheck(tieOut, "Income statement steps", u8"OperatingIncome 営業利益");
    ASSERT_NE(nullptr, operating);
    EXPECT_EQ(TieStatus::Agrees, operating->status);
  }
  // No schedule and no net income on either side: those checks are not made at all.
  {
    std::string text = kBalanced;
    // Cuts the whole schedule, from its opening tag up to the equity statement; the erase lengths
    // rely on every tag being present in kBalanced.
    text.erase(text.find("<ScheduleCostGoodsManufactured>"),
               text.find("<StatementChangesNetAssets>") - text.find("<ScheduleCostGoodsManufactured>"));
    // Keeps everything before NetIncome and everything from </IncomeStatement> on, which drops the
    // net income line but leaves the statement closed.
    text = text.substr(0, text.find("<NetIncome ")) + text.substr(text.find("</IncomeStatement>"));
    // Empties ChangesItemsDuringPeriod of its change item, so neither side states a net income.
    text.erase(text.find("<ChangesItem>"), text.find("</ChangesItemsDuringPeriod>") - text.find("<ChangesItem>"));
    const StatementTree tree = Load(text);
    const TieOut tieOut(tree.Root());
    for (const TieOutCheck& check : tieOut.Checks()) {
      // The search covers both the schedule's sections group and its own group, since their names
      // share this text.
      EXPECT_EQ(std::string::npos, check.group.find("Cost of goods manufactured")) << check.subject;
      EXPECT_NE("Net income", check.group);
    }
  }
  // A year that breaks even: a net income of zero writes no change item, and nothing is missing.
  {
    // Taxes of 100 bring the income before taxes of 100 down to zero. The net income line then has
    // an empty amount and the equity statement no change item, yet the check must still be made
    // and agree.
    const StatementTree tree = Load(Broken({{"<Item Label=\"法人税等\">50</Item>", "<Item Label=\"法人税等\">100</Item>"},
                                            {"<NetIncome Label=\"当期純利益\" Amount=\"50\">",
                                             "<NetIncome Label=\"当期純利益\" Amount=\"\">"},
                                            {"<ChangesItem><Reason>当期純利益</Reason><Amount>50</Amount></ChangesItem>", ""}}));
    const TieOut tieOut(tree.Root());
    EXPECT_TRUE(tieOut.Findings().empty());
    const TieOutCheck* netIncome = FindCheck(tieOut, "Net income", "IncomeStatement/NetIncome");
    ASSERT_NE(nullptr, netIncome);
    EXPECT_EQ(TieStatus::Agrees, netIncome->status);
  }
}

TEST(TieOutTest, DocumentsOfAnotherKindAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The comma case hits the first "Amount=\"1000\">", the Assets heading. Twenty nines exceed the
  // largest 64-bit value, 9,223,372,036,854,775,807. "0.0" is refused even though it equals zero.
  const std::vector<Case> cases = {
      {"", "not well-formed"},
      {"total: 1000\n", "not well-formed"},
      {"<REPORT><DATA><BalanceSheet>", "not well-formed"},
      {"<?xml version=\"1.0\"?><html><body/></html>", "<html>, not <REPORT>"},
      {"<REPORT><SYSTEM/></REPORT>", "REPORT has no DATA/BalanceSheet"},
      {"<REPORT><DATA><BalanceSheet/></DATA></REPORT>", "REPORT has no DATA/IncomeStatement"},
      {Broken({{"Amount=\"1000\">", "Amount=\"1,000\">"}}), "Amount \"1,000\", not a whole number"},
      {Broken({{"<Item Label=\"現金\">400</Item>", "<Item Label=\"現金\">4OO</Item>"}}), "holds \"4OO\", not a whole number"},
      {Broken({{"<Item Label=\"現金\">400</Item>", "<Item Label=\"現金\">99999999999999999999</Item>"}}), "not a whole number"},
      {Broken({{"<TotalChangesItemsDuringPeriod>0<", "<TotalChangesItemsDuringPeriod>0.0<"}}),
       "holds \"0.0\", not a whole number of yen within 64 bits"},
  };
  for (const Case& c : cases) {
    StatementTree tree;
    EXPECT_FALSE(tree.LoadText(c.text)) << c.text;
    // Failure() only has to contain the reason as a substring, so the words around it are not
    // checked.
    EXPECT_NE(std::string::npos, tree.Failure().find(c.reason)) << tree.Failure();
  }
}

TEST(TieOutTest, YenAreGroupedByThousands) {
  struct Case {
    // __int128 holds INT64_MIN and INT64_MAX with room to spare, so the cases reach both ends of
    // the 64-bit range, where the minimum's magnitude has no positive 64-bit counterpart.
    __int128 value;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-1000, "-1,000"},
                        Case{-128587645, "-128,587,645"}, Case{INT64_MAX, "9,223,372,036,854,775,807"},
                        Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
    // Digits are grouped in threes from the right, with the minus sign before the first group:
    // -128587645 gives -128,587,645.
    EXPECT_EQ(c.text, FormatYen(c.value));
  }
}

}  // namespace
