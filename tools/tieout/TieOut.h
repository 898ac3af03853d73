#pragma once
#include <string>
#include <vector>

struct StatementNode;

// How a figure of the document compares with what it should equal.
enum class TieStatus {
  Agrees,            // exactly
  WithinTruncation,  // off by no more than the yen cut from the figures involved
  Differs,
  Missing,           // a figure the check needs is not in the document
};

// One comparison: a figure the document states against the figure computed from others.
struct TieOutCheck {
  std::string group;     // the statement or kind of check
  std::string subject;   // the stated figure: element and label
  std::string basis;     // how the computed figure is made
  __int128 stated = 0;
  __int128 computed = 0;
  __int128 tolerance = 0;
  TieStatus status = TieStatus::Missing;
  std::string note;
  // False for a section's heading against its accounts: the books may present accounts that
  // count against their section (accumulated depreciation, treasury shares, closing stock), so
  // such a difference is shown but does not keep the document from tying out.
  bool binding = true;

  __int128 Difference() const { return stated - computed; }
};

// The checks that show whether an exported document's figures hang together: the balance
// sheet, every section's heading against what the section shows, the steps of the income
// statement, the net income in both statements, and the schedule of cost of goods manufactured
// against its line in the income statement. Differences are findings, never failures: the
// books' totals can differ from the accounts they show.
class TieOut {
public:
  explicit TieOut(const StatementNode& report);

  const std::vector<TieOutCheck>& Checks() const { return m_checks; }
  // The binding checks whose status is Differs or Missing: the document does not tie out.
  std::vector<const TieOutCheck*> Findings() const;
  // The sections whose heading differs from what they show.
  std::vector<const TieOutCheck*> SectionDifferences() const;

private:
  // A computed total: sections or earlier totals of the statement, added or taken away.
  struct ChainTerm {
    const char* element;
    int sign;
  };
  struct ChainStep {
    const char* total;
    std::vector<ChainTerm> terms;
  };

  void CheckBalanceSheet();
  void CheckChain(const StatementNode& statement, const std::string& group, const std::vector<ChainStep>& steps);
  void CheckSections(const StatementNode& statement, const std::string& group);
  void CheckIncomeStatementSteps();
  void CheckNetIncome();
  void CheckCostOfGoodsManufactured();

  const StatementNode& m_report;
  std::vector<TieOutCheck> m_checks;
};
