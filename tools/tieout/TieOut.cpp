/*
 * Compares the figures a StatementNode tree states against figures computed from other parts of
 * the same tree, and records each comparison as a TieOutCheck in m_checks. The constructor runs
 * all checks at once, in a fixed order: the balance sheet equation, each section heading against
 * what the section shows, the chained totals of the income statement, net income against the
 * statement of changes in net assets, and the cost of goods manufactured schedule. Figure and
 * Shown recurse through sections and count the figures they use; that count sets each check's
 * tolerance for truncated yen. Settle turns a difference and its tolerance into a status, and
 * Findings and SectionDifferences filter m_checks afterwards.
 */
#include "TieOut.h"

#include <utility>

#include "StatementTree.h"

namespace {
const char* const kBalanceSheet = "DATA/BalanceSheet";
const char* const kIncomeStatement = "DATA/IncomeStatement";
const char* const kSchedule = "DATA/ScheduleCostGoodsManufactured";
const char* const kNetIncomeReason = "当期純利益";

// Lines that state a computed total; they are not sections and show nothing of their own.
bool IsTotalLine(const std::string& name) {
  // Shown skips these lines, since adding a total line to the sections it totals would count those
  // sections twice.
  for (const char* total : {"GrossProfit", "OperatingIncome", "OrdinaryIncome", "IncomeBeforeIncomeTaxes", "NetIncome",
                            "TotalProductionCostUtilized", "SubtotalScheduleCostGoodsManufactured",
                            "CostFinishedGoods"}) {
    if (name == total) return true;
  }
  return false;
}

// Sums are kept in __int128 so that adding many 64-bit figures cannot overflow.
__int128 Abs(__int128 value) { return value < 0 ? -value : value; }

std::string Subject(const StatementNode& node) {
  return node.label.empty() ? node.name : node.name + " " + node.label;
}

// What a section shows: its items, and each subsection by its own figure. Counts the figures.
__int128 Shown(const StatementNode& section, int* pFigures);

// A section's figure: its heading's Amount, or what it shows when the books have no heading.
__int128 Figure(const StatementNode& section, int* pFigures) {
  // A heading's Amount stands for its whole subtree and counts as one figure; the children are
  // then not visited.
  if (section.hasAmount) {
    ++*pFigures;
    return section.amount;
  }
  return Shown(section, pFigures);
}

__int128 Shown(const StatementNode& section, int* pFigures) {
  __int128 sum = 0;
  for (const StatementNode& child : section.children) {
    if (child.name == "Item") {
      int64_t value = 0;
      // Copy has already required each Item's text to parse, so value holds its figure.
      ParseYen(child.text, &value);
      sum += value;
      ++*pFigures;
    } else if (!IsTotalLine(child.name)) {
      sum += Figure(child, pFigures);
    }
  }
  return sum;
}

// Settles the status: the figures involved were each truncated toward zero, so a true
// equation can show a difference of less than one yen per figure.
void Settle(TieOutCheck* check) {
  // With a tolerance of 0 only an exact match agrees. With a tolerance of 2, a difference of 2 is
  // WithinTruncation and a difference of 3 is Differs.
  const __int128 difference = Abs(check->Difference());
  if (difference == 0) check->status = TieStatus::Agrees;
  else if (difference <= check->tolerance) check->status = TieStatus::WithinTruncation;
  else check->status = TieStatus::Differs;
}
}  // namespace

TieOut::TieOut(const StatementNode& report) : m_report(report) {
  // The order matters to the report, which starts a new group heading whenever the group changes,
  // so each group's checks must stay next to each other.
  CheckBalanceSheet();
  for (const auto& [path, group] : {std::pair{kBalanceSheet, "Balance sheet sections"},
                                    std::pair{kIncomeStatement, "Income statement sections"},
                                    std::pair{kSchedule, "Cost of goods manufactured sections"}}) {
    // Statements absent from the document are skipped; the schedule in particular is optional.
    if (const StatementNode* statement = m_report.Find(path)) CheckSections(*statement, group);
  }
  CheckIncomeStatementSteps();
  CheckNetIncome();
  CheckCostOfGoodsManufactured();
}

std::vector<const TieOutCheck*> TieOut::Findings() const {
  std::vector<const TieOutCheck*> findings;
  for (const TieOutCheck& check : m_checks) {
    // A nonbinding check never counts here, whatever its status.
    if (check.binding && (check.status == TieStatus::Differs || check.status == TieStatus::Missing)) {
      findings.push_back(&check);
    }
  }
  return findings;
}

std::vector<const TieOutCheck*> TieOut::SectionDifferences() const {
  std::vector<const TieOutCheck*> differences;
  for (const TieOutCheck& check : m_checks) {
    if (!check.binding && check.status == TieStatus::Differs) differences.push_back(&check);
  }
  return differences;
}

void TieOut::CheckBalanceSheet() {
  TieOutCheck check;
  check.group = "Balance sheet";
  check.subject = "Assets";
  check.basis = "Liabilities + NetAssets";
  // sheet is dereferenced without a test: the report is expected to come from StatementTree, whose
  // Accept refuses a document without DATA/BalanceSheet.
  const StatementNode* sheet = m_report.Find(kBalanceSheet);
  const StatementNode* assets = sheet->Child("Assets");
  const StatementNode* liabilities = sheet->Child("Liabilities");
  const StatementNode* netAssets = sheet->Child("NetAssets");
  if (assets == nullptr || liabilities == nullptr || netAssets == nullptr) {
    // status keeps its default, Missing, so this check is a binding finding.
    check.note = "the balance sheet lacks Assets, Liabilities or NetAssets";
    m_checks.push_back(check);
    return;
  }
  int figures = 0;
  check.subject = Subject(*assets);
  check.stated = Figure(*assets, &figures);
  check.computed = Figure(*liabilities, &figures) + Figure(*netAssets, &figures);
  // Every figure on both sides, Assets included, was cut by less than one yen, so the integer
  // difference is at most one less than the number of figures. Example: Assets 1,000 against
  // Liabilities 600 + NetAssets 401 counts 3 figures, giving tolerance 2; the difference of -1 is
  // WithinTruncation.
  check.tolerance = figures - 1;
  Settle(&check);
  // The period's net income stays in the income statement until it is closed into retained
  // earnings, so open books balance only with it.
  const StatementNode* netIncome = m_report.Find(std::string(kIncomeStatement) + "/NetIncome");
  // Applied only when the remaining gap equals net income within tolerance + 1, the extra 1 being
  // for the added figure. Example: Assets 1,500 against 1,200 differs by 300; a NetIncome of 300
  // leaves 0, so computed becomes 1,500 and the check agrees.
  if (check.status == TieStatus::Differs && netIncome != nullptr && netIncome->amount != 0 &&
      Abs(check.Difference() - netIncome->amount) <= check.tolerance + 1) {
    check.computed += netIncome->amount;
    check.tolerance += 1;
    check.basis = "Liabilities + NetAssets + NetIncome";
    check.note = "the period's net income is not yet closed into net assets";
    Settle(&check);
  }
  m_checks.push_back(check);
}

void TieOut::CheckSections(const StatementNode& statement, const std::string& group) {
  for (const StatementNode& section : statement.children) {
    if (section.name == "Item" || IsTotalLine(section.name)) continue;
    // Shown does not count the stated Amount, so tolerance equal to figures is the same
    // one-less-than-all rule as in the balance sheet.
    if (section.hasAmount) {
      TieOutCheck check;
      check.group = group;
      check.subject = Subject(section);
      check.basis = "what " + section.name + " shows";
      check.binding = false;
      int figures = 0;
      check.stated = section.amount;
      check.computed = Shown(section, &figures);
      check.tolerance = figures;
      Settle(&check);
      m_checks.push_back(check);
    }
    // Recurses into every section, headed or not, so nested headings get their own checks.
    CheckSections(section, group);
  }
}

void TieOut::CheckIncomeStatementSteps() {
  const std::vector<ChainStep> steps = {
      {"GrossProfit", {{"NetSales", 1}, {"CostOfSales", -1}}},
      {"OperatingIncome", {{"GrossProfit", 1}, {"SellingGeneralAndAdministrativeExpenses", -1}}},
      {"OrdinaryIncome", {{"OperatingIncome", 1}, {"NonOperatingIncome", 1}, {"NonOperatingExpenses", -1}}},
      {"IncomeBeforeIncomeTaxes", {{"OrdinaryIncome", 1}, {"ExtraordinaryIncome", 1}, {"ExtraordinaryLoss", -1}}},
      {"NetIncome", {{"IncomeBeforeIncomeTaxes", 1}, {"IncomeTaxes", -1}}},
  };
  // The income statement is dereferenced as is, because Accept requires DATA/IncomeStatement.
  CheckChain(*m_report.Find(kIncomeStatement), "Income statement steps", steps);
}

void TieOut::CheckChain(const StatementNode& statement, const std::string& group, const std::vector<ChainStep>& steps) {
  // A total line the books lack is carried on as computed, so the next step still has a base.
  std::vector<std::pair<std::string, __int128>> computedTotals;
  for (const ChainStep& step : steps) {
    TieOutCheck check;
    check.group = group;
    check.subject = step.total;
    int figures = 0;
    for (const ChainTerm& term : step.terms) {
      // basis reads as the equation, for example "OperatingIncome + NonOperatingIncome -
      // NonOperatingExpenses".
      if (!check.basis.empty()) check.basis += term.sign > 0 ? " + " : " - ";
      check.basis += term.element;
      __int128 value = 0;
      if (const StatementNode* node = statement.Child(term.element)) {
        value = Figure(*node, &figures);
      } else {
        for (const auto& [name, total] : computedTotals) {
          if (name == term.element) value = total;
        }
      }
      check.computed += term.sign * value;
    }
    const StatementNode* total = statement.Child(step.total);
    // Without a stated total the check is nonbinding and keeps status Missing, which the report
    // prints as absent. Its computed value is carried forward: with no GrossProfit line, NetSales
    // 10,000 and CostOfSales 6,000 carry 4,000 into OperatingIncome.
    if (total == nullptr) {
      // The books need not keep every total row; the export then leaves the line out.
      check.note = std::string("no ") + step.total + " line in the books";
      check.binding = false;
      computedTotals.emplace_back(step.total, check.computed);
    } else {
      check.subject = Subject(*total);
      check.stated = total->amount;
      // Carried totals add no figures, so only figures read from the books widen the tolerance.
      check.tolerance = figures;
      Settle(&check);
    }
    m_checks.push_back(check);
  }
}

void TieOut::CheckNetIncome() {
  TieOutCheck check;
  check.group = "Net income";
  check.subject = "IncomeStatement/NetIncome";
  check.basis = std::string("StatementChangesNetAssets ") + kNetIncomeReason;
  const StatementNode* netIncome = m_report.Find(std::string(kIncomeStatement) + "/NetIncome");
  const StatementNode* changeItem = nullptr;
  if (const StatementNode* changes = m_report.Find("DATA/StatementChangesNetAssets")) {
    // Searches every item's ChangesItemsDuringPeriod; when several ChangesItems carry the reason,
    // the last one found is used.
    for (const StatementNode& item : changes->children) {
      const StatementNode* during = item.Child("ChangesItemsDuringPeriod");
      if (during == nullptr) continue;
      for (const StatementNode& change : during->children) {
        const StatementNode* reason = change.Child("Reason");
        if (change.name == "ChangesItem" && reason != nullptr && reason->text == kNetIncomeReason) changeItem = &change;
      }
    }
  }
  int64_t changeAmount = 0;
  const StatementNode* amount = changeItem ? changeItem->Child("Amount") : nullptr;
  // An Amount whose text does not parse is treated as absent.
  if (amount != nullptr && !ParseYen(amount->text, &changeAmount)) amount = nullptr;
  const int64_t stated = netIncome ? netIncome->amount : 0;
  if (netIncome == nullptr && amount == nullptr) return;  // nothing to compare on either side
  check.stated = stated;
  check.computed = changeAmount;
  // A zero net income writes no change item, so its absence then agrees.
  if (netIncome == nullptr || (amount == nullptr && stated != 0)) {
    check.note = netIncome == nullptr ? "the income statement has no NetIncome line"
                                      : "the statement of changes in net assets shows no net income";
    // Missing is set directly, skipping Settle, and binding stays true, so this check is a
    // finding.
    check.status = TieStatus::Missing;
  } else {
    // tolerance stays 0, so only an exact match agrees.
    Settle(&check);
  }
  m_checks.push_back(check);
}

void TieOut::CheckCostOfGoodsManufactured() {
  const StatementNode* schedule = m_report.Find(kSchedule);
  // Without a schedule, this group has no checks at all.
  if (schedule == nullptr) return;
  const std::vector<ChainStep> steps = {
      {"TotalProductionCostUtilized", {{"MaterialCost", 1}, {"LaborCost", 1}, {"OverheadExpenses", 1}}},
      {"SubtotalScheduleCostGoodsManufactured",
       {{"TotalProductionCostUtilized", 1}, {"WorkProcessBeginningInventories", 1}}},
      {"CostFinishedGoods", {{"SubtotalScheduleCostGoodsManufactured", 1}, {"WorkProcessClosingInventories", -1}}},
  };
  CheckChain(*schedule, "Cost of goods manufactured", steps);

  // The cost of goods manufactured is carried into cost of sales under the same account.
  TieOutCheck check;
  check.group = "Cost of goods manufactured";
  check.subject = "CostFinishedGoods";
  check.basis = "its line under IncomeStatement/CostOfSales";
  // When the schedule lacks this line, CheckChain has already added a nonbinding check for it;
  // this binding check then stays Missing and becomes a finding.
  const StatementNode* finished = schedule->Child("CostFinishedGoods");
  if (finished == nullptr) {
    check.note = "the schedule has no CostFinishedGoods line";
    m_checks.push_back(check);
    return;
  }
  check.subject = Subject(*finished);
  check.stated = finished->amount;
  const StatementNode* costOfSales = m_report.Find(std::string(kIncomeStatement) + "/CostOfSales");
  const StatementNode* line = nullptr;
  if (costOfSales != nullptr) {
    for (const StatementNode& item : costOfSales->children) {
      // The line is matched by label alone, and the last matching Item wins.
      if (item.name == "Item" && item.label == finished->label) line = &item;
    }
  }
  if (line == nullptr) {
    // A zero cost with no line agrees, since zero balances are not listed.
    check.note = finished->amount == 0 ? std::string() : "no Item labelled \"" + finished->label + "\" under CostOfSales";
    check.status = finished->amount == 0 ? TieStatus::Agrees : TieStatus::Missing;
  } else {
    int64_t value = 0;
    // Copy has already checked the Item's text; tolerance stays 0.
    ParseYen(line->text, &value);
    check.computed = value;
    Settle(&check);
  }
  m_checks.push_back(check);
}
