// The balance sheet, the income statement and the schedule of cost of goods manufactured:
// fixed skeletons of sections, each filled with the rows of its nature code.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "aggregate/ClAmount.h"
#include "progress/ClProgressTarget.h"
#include "aggregate/StACCOUNTSUM.h"
#include "message/ClMessageBox.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"
#include "text/Cp932.h"

namespace {

// The format takes %d and then %s, filled by the whole-unit account code and the formal name in
// WriteMisclassifiedItems.
constexpr char kMisclassifiedFormat[] =
    "以下の科目は、正しい分類に出力することができません。\r\n科目性格を見直す必要があります。\r\n\r\n"
    "科目コード\t： %d\r\n正式名称\t： %s\r\n\r\nベルカノの勘定科目設定画面にて、科目性格を\r\n"
    " [有形固定資産] [無形固定資産] [投資その他の資産]\r\nのいずれかに設定し、もう一度処理を行ってください。\r\n";

// Noncurrent assets that say neither tangible, intangible nor investment.
constexpr uint32_t kMisclassifiedCodes[] = {0x80840000u, 0x80840008u, 0x80840004u};
// Lines under the income taxes that are totals or carried amounts, never tax items.
constexpr uint32_t kIncomeTaxesClass = 0x40200000u;
// The first code is the row the income statement writes as the IncomeBeforeIncomeTaxes total, so
// it is not repeated among the tax items.
constexpr uint32_t kNotTaxItems[] = {0x40200080u, 0x40200020u, 0x40200010u};

// Label-cleaning table: brackets and spaces a label never shows, and the manufacturing mark.
const char* const kLabelNoise[] = {" ", "　", "【", "】", "《", "》", "（", "）", "［", "］", "(製)"};

using money::WholeUnits;

// Rows hold scaled amounts; only the whole units go into the document.
std::string AmountText(int64_t scaled) { return std::to_string(WholeUnits(scaled)); }

// The name fields need not end in a NUL; strnlen keeps the read within the field's size.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

// Example: "A B(製)" gives "AB": the space and the whole "(製)" entry are skipped. "A(B)" stays
// unchanged, because an ASCII bracket is in the table only as part of "(製)".
std::string ClReportWriter::CleanLabel(const std::string& name) {
  std::string label;
  std::size_t i = 0;
  // Character by character: an entry matches only where a character starts, never at the
  // second byte of a double-byte character.
  while (i < name.size()) {
    bool skipped = false;
    for (const char* noise : kLabelNoise) {
      const std::size_t length = std::strlen(noise);
      // The first byte decides most positions at once; every entry is at least one byte.
      if (name[i] == noise[0] && name.compare(i, length, noise) == 0) {
        i += length;
        skipped = true;
        break;
      }
    }
    if (skipped) continue;
    // Copying the whole character keeps a lead byte with its trail byte, so the next match test
    // starts at a character again.
    const std::size_t length = cp932::CharLength(name, i);
    label.append(name, i, length);
    i += length;
  }
  return label;
}

// The section's own row gives the element its Label and Amount attributes. Without such a row the
// element opens with no attributes. Either way it stays open until a later End step closes it.
void ClReportWriter::StartSection(ClXmlWriter& writer, const char* element, uint32_t natureCode) {
  const StACCOUNTSUM* row = m_index.FindRow(natureCode);
  if (row == nullptr) {
    writer.Open(element);
    return;
  }
  const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
  // An amount that is zero in whole units is written as an empty Amount attribute, not as 0.
  const std::string amount = WholeUnits(row->closingBalance) != 0 ? AmountText(row->closingBalance) : std::string();
  writer.Open(element, {{"Label", label}, {"Amount", amount}});
}

void ClReportWriter::WriteItemRows(ClXmlWriter& writer, const std::vector<const StACCOUNTSUM*>& rows) {
  for (const StACCOUNTSUM* row : rows) {
    // Rows that are zero in whole units are left out of the statement entirely.
    if (WholeUnits(row->closingBalance) == 0) continue;
    const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
    writer.WriteElement("Item", AmountText(row->closingBalance), {{"Label", label}});
  }
}

bool ClReportWriter::WriteItems(ClXmlWriter& writer, uint32_t natureCode) {
  std::vector<const StACCOUNTSUM*> rows;
  if (!m_index.CollectRows(natureCode, rows)) return false;
  WriteItemRows(writer, rows);
  return true;
}

// A missing total row writes nothing. Otherwise the alternative name is preferred and the formal
// name is used when it is empty. The element has no text; the label and amount go in attributes
// only.
void ClReportWriter::WriteTotalLine(ClXmlWriter& writer, const char* element, uint32_t natureCode) {
  const StACCOUNTSUM* row = m_index.FindRow(natureCode);
  if (row == nullptr) return;
  std::string name = FieldText(row->altName, sizeof(row->altName));
  if (name.empty()) name = FieldText(row->formalName, sizeof(row->formalName));
  const std::string label = CleanLabel(name);
  const std::string amount = WholeUnits(row->closingBalance) != 0 ? AmountText(row->closingBalance) : std::string();
  writer.WriteElement(element, "", {{"Label", label}, {"Amount", amount}});
}

bool ClReportWriter::WriteIncomeTaxItems(ClXmlWriter& writer) {
  std::vector<const StACCOUNTSUM*> rows;
  if (!m_index.CollectRows(kIncomeTaxesClass, rows)) return false;
  std::vector<const StACCOUNTSUM*> taxItems;
  // push_back can throw bad_alloc, which is turned into a false return like the index's own
  // failures.
  try {
    for (const StACCOUNTSUM* row : rows) {
      bool excluded = false;
      // A row is excluded only by an exact match of its nature code with one of the listed codes.
      for (uint32_t code : kNotTaxItems) excluded = excluded || row->natureCode == code;
      if (!excluded) taxItems.push_back(row);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  WriteItemRows(writer, taxItems);
  return true;
}

// Each row under the three codes that is nonzero in whole units is written as an Item in whichever
// section is open. The balance sheet calls this under tangible, intangible and investment assets,
// so such rows appear in all three sections. Only the first call warns. A box is shown only when
// an owner window and a message box are both present.
bool ClReportWriter::WriteMisclassifiedItems(ClXmlWriter& writer, bool warn) {
  for (uint32_t code : kMisclassifiedCodes) {
    std::vector<const StACCOUNTSUM*> rows;
    if (!m_index.CollectRowsExact(code, rows)) return false;
    for (const StACCOUNTSUM* row : rows) {
      if (WholeUnits(row->closingBalance) == 0) continue;
      // After a failed line the walk is over: no further warning.
      if (!writer.Ok()) return false;
      if (warn && m_hOwnerWnd != nullptr && m_pMessages != nullptr) {
        const std::string name = FieldText(row->formalName, sizeof(row->formalName));
        // The account code divided by money::kScale is the number shown for %d.
        const int code10000 = static_cast<int>(row->accountCode / money::kScale);
        // The first call only measures. The buffer gets one more byte for the terminator, and the
        // second call fills it.
        const int needed = std::snprintf(nullptr, 0, kMisclassifiedFormat, code10000, name.c_str());
        std::vector<char> text(static_cast<std::size_t>(needed) + 1);
        std::snprintf(text.data(), text.size(), kMisclassifiedFormat, code10000, name.c_str());
        // The bars show how far the work got before the box covers them.
        if (m_pProgress != nullptr) m_pProgress->ShowLatestProgress();
        m_pMessages->Warn(m_hOwnerWnd, text.data());
      }
      const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
      writer.WriteElement("Item", AmountText(row->closingBalance), {{"Label", label}});
    }
  }
  return true;
}

// Walks a step table. Start and Section open an element that a later End closes. SectionWithItems
// and IncomeTaxes open and close their own elements. Total writes one empty element. On a failure
// the walk stops and leaves its open elements to WriteReport's Abandon.
bool ClReportWriter::WriteStatementSteps(ClXmlWriter& writer, const StatementStep* steps, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const StatementStep& step = steps[i];
    bool done = true;
    switch (step.action) {
      case StepAction::Start:
        writer.Open(step.element);
        break;
      case StepAction::Section:
        StartSection(writer, step.element, step.natureCode);
        break;
      case StepAction::Items:
        done = WriteItems(writer, step.natureCode);
        break;
      case StepAction::SectionWithItems:
        StartSection(writer, step.element, step.natureCode);
        // Items are collected only if the opening tag was taken. Close runs even after a failure,
        // so the step's open and close stay paired.
        done = writer.Ok() && WriteItems(writer, step.natureCode);
        writer.Close();
        break;
      case StepAction::Misclassified:
        done = WriteMisclassifiedItems(writer, false);
        break;
      case StepAction::MisclassifiedWarning:
        done = WriteMisclassifiedItems(writer, true);
        break;
      case StepAction::End:
        writer.Close();
        break;
      case StepAction::Total:
        WriteTotalLine(writer, step.element, step.natureCode);
        break;
      case StepAction::IncomeTaxes:
        writer.Open(step.element);
        done = writer.Ok() && WriteIncomeTaxItems(writer);
        writer.Close();
        break;
    }
    // A step fails either by its own result or by a write the file refused.
    if (!done || !writer.Ok()) return false;
  }
  return true;
}

// Each Section's nature code is also used for the Items under it, except for Assets and
// Liabilities. The End steps close their elements in order. For example, the two ends after the
// investments close InvestmentsAndOtherAssets and then NoncurrentAssets. The final End closes
// BalanceSheet.
bool ClReportWriter::WriteBalanceSheet(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {"BalanceSheet", A::Start, 0},
      {"Assets", A::Section, 0x80800000u},
      {"CurrentAssets", A::Section, 0x80880000u},
      {nullptr, A::Items, 0x80880000u},
      {nullptr, A::End, 0},
      {"NoncurrentAssets", A::Section, 0x80840000u},
      {"PropertyPlantAndEquipment", A::Section, 0x80848000u},
      {nullptr, A::Items, 0x80848000u},
      {nullptr, A::MisclassifiedWarning, 0},
      {nullptr, A::End, 0},
      {"IntangibleAssets", A::Section, 0x80844000u},
      {nullptr, A::Items, 0x80844000u},
      {nullptr, A::Misclassified, 0},
      {nullptr, A::End, 0},
      {"InvestmentsAndOtherAssets", A::Section, 0x80842000u},
      {nullptr, A::Items, 0x80842000u},
      {nullptr, A::Misclassified, 0},
      {nullptr, A::End, 0},
      {nullptr, A::End, 0},
      {"DeferredAssets", A::Section, 0x80820000u},
      {nullptr, A::Items, 0x80820000u},
      {nullptr, A::End, 0},
      {nullptr, A::End, 0},
      {"Liabilities", A::Section, 0x80400000u},
      {"CurrentLiabilities", A::Section, 0x80480000u},
      {nullptr, A::Items, 0x80480000u},
      {nullptr, A::End, 0},
      {"NoncurrentLiabilities", A::Section, 0x80440000u},
      {nullptr, A::Items, 0x80440000u},
      {nullptr, A::End, 0},
      {nullptr, A::End, 0},
      {"NetAssets", A::Section, 0x80200000u},
      {nullptr, A::Items, 0x80200000u},
      {nullptr, A::End, 0},
      {nullptr, A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}

// There is one Start and one End; every section closes itself, so the totals sit between the
// sections as siblings inside IncomeStatement.
bool ClReportWriter::WriteIncomeStatement(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {"IncomeStatement", A::Start, 0},
      {"NetSales", A::SectionWithItems, 0x40888000u},
      {"CostOfSales", A::SectionWithItems, 0x40884000u},
      {"GrossProfit", A::Total, 0x40880008u},
      {"SellingGeneralAndAdministrativeExpenses", A::SectionWithItems, 0x40882000u},
      {"OperatingIncome", A::Total, 0x40880000u},
      {"NonOperatingIncome", A::SectionWithItems, 0x40848000u},
      {"NonOperatingExpenses", A::SectionWithItems, 0x40844000u},
      {"OrdinaryIncome", A::Total, 0x40800000u},
      {"ExtraordinaryIncome", A::SectionWithItems, 0x40480000u},
      {"ExtraordinaryLoss", A::SectionWithItems, 0x40440000u},
      {"IncomeBeforeIncomeTaxes", A::Total, 0x40200080u},
      {"IncomeTaxes", A::IncomeTaxes, 0},
      {"NetIncome", A::Total, 0x40200040u},
      {nullptr, A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}

// Called only when the data set has a cost report, the same flag that gives Cos the code F3 in
// BASIC.
bool ClReportWriter::WriteCostOfGoodsManufactured(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {"ScheduleCostGoodsManufactured", A::Start, 0},
      {"MaterialCost", A::SectionWithItems, 0x20800000u},
      {"LaborCost", A::SectionWithItems, 0x20400000u},
      {"OverheadExpenses", A::SectionWithItems, 0x20200000u},
      {"TotalProductionCostUtilized", A::Total, 0x20080000u},
      {"WorkProcessBeginningInventories", A::SectionWithItems, 0x20108000u},
      {"SubtotalScheduleCostGoodsManufactured", A::Total, 0x20100008u},
      {"WorkProcessClosingInventories", A::SectionWithItems, 0x20102000u},
      // The goods finished come from the income statement's line, not from the schedule.
      {"CostFinishedGoods", A::Total, 0x40884200u},
      {nullptr, A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}
