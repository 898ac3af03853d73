// The balance sheet, the income statement and the schedule of cost of goods manufactured:
// fixed skeletons of sections, each filled with the rows of its nature code.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "aggregate/StACCOUNTSUM.h"
#include "report/ClMessageSink.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"
#include "text/Cp932.h"

namespace {

// Only kinds 0 and 3 count as item rows for CollectRows and CollectRowsExact; FindRow ignores the
// kind.
constexpr int16_t kKindItem = 0;
constexpr int16_t kKindItemToo = 3;
constexpr int64_t kScale = 10000;
// Caption of the warning box shown for misclassified rows.
constexpr char kCaption[] = "決算書";
// The format takes the account code in whole units (%d) and the row's formal name (%s).
constexpr char kMisclassifiedFormat[] =
    "以下の科目は、正しい分類に出力することができません。\r\n科目性格を見直す必要があります。\r\n\r\n"
    "科目コード\t： %d\r\n正式名称\t： %s\r\n\r\nベルカノの勘定科目設定画面にて、科目性格を\r\n"
    " [有形固定資産] [無形固定資産] [投資その他の資産]\r\nのいずれかに設定し、もう一度処理を行ってください。\r\n";

// Noncurrent assets that say neither tangible, intangible nor investment.
constexpr uint32_t kMisclassifiedCodes[] = {0x80840000u, 0x80840008u, 0x80840004u};
// Lines under the income taxes that are totals or carried amounts, never tax items.
constexpr uint32_t kIncomeTaxesClass = 0x40200000u;
// These codes are excluded by exact comparison. Every other item row that holds all bits of
// kIncomeTaxesClass is written as a tax item.
constexpr uint32_t kNotTaxItems[] = {0x40200080u, 0x40200020u, 0x40200010u};

// Label-cleaning table: brackets and spaces a label never shows, and the manufacturing mark.
const char* const kLabelNoise[] = {" ", "　", "【", "】", "《", "》", "（", "）", "［", "］", "(製)"};

bool IsItemKind(int16_t kind) { return kind == kKindItem || kind == kKindItemToo; }

// Stored amounts carry a scale of 10000, and the division truncates toward zero: 123456789 gives
// 12345, and -15000 gives -1.
int64_t WholeUnits(int64_t scaled) { return scaled / kScale; }

std::string AmountText(int64_t scaled) { return std::to_string(WholeUnits(scaled)); }

// Bounded by the field's size, so an unterminated fixed field yields all its bytes.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

// Copies each list row's nature code, kind and pointer in list order. A null list leaves the index
// empty and returns true, so every lookup then finds nothing. On bad_alloc the index is left
// empty.
bool ClReportWriter::IndexRows() {
  m_rowIndex.clear();
  if (m_pRows == nullptr) return true;
  try {
    m_rowIndex.reserve(m_pRows->size());
    for (const StACCOUNTSUM* row : *m_pRows) m_rowIndex.push_back({row->natureCode, row->kind, row});
  } catch (const std::bad_alloc&) {
    m_rowIndex.clear();
    return false;
  }
  return true;
}

// A linear scan in list order, so with duplicate codes the first row wins.
const StACCOUNTSUM* ClReportWriter::FindRow(uint32_t natureCode) const {
  for (const RowKey& key : m_rowIndex) {
    if (key.natureCode == natureCode) return key.row;
  }
  return nullptr;
}

// A subset test: the row's code must hold every set bit of the requested code. For 0x80840000, the
// row 0x80848000 matches, because the AND gives 0x80840000. The row 0x80880000 does not, because
// the AND gives 0x80800000. A parent code therefore also collects its children's rows.
bool ClReportWriter::CollectRows(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const {
  rows.clear();
  try {
    for (const RowKey& key : m_rowIndex) {
      if ((key.natureCode & natureCode) == natureCode && IsItemKind(key.kind)) rows.push_back(key.row);
    }
  } catch (const std::bad_alloc&) {
    // rows may keep the entries pushed before the failure; every caller returns 0 on false anyway.
    return false;
  }
  return true;
}

// Exact equality, so a parent code does not collect its children here.
bool ClReportWriter::CollectRowsExact(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const {
  rows.clear();
  try {
    for (const RowKey& key : m_rowIndex) {
      if (key.natureCode == natureCode && IsItemKind(key.kind)) rows.push_back(key.row);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Removes every noise entry wherever it starts on a character boundary and copies all other
// characters whole. For example, " Cash (製)" becomes "Cash", and inner spaces go too: "Accounts
// due" becomes "Accountsdue".
std::string ClReportWriter::CleanLabel(const std::string& name) {
  std::string label;
  std::size_t i = 0;
  // Character by character: an entry matches only where a character starts, never at the
  // second byte of a double-byte character.
  while (i < name.size()) {
    bool skipped = false;
    // Entries are tried in table order and the first match is dropped; the loop then restarts at
    // the byte after it.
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
    // Advances by the length from cp932::CharLength, so the next noise check starts at the
    // following character rather than inside this one.
    const std::size_t length = cp932::CharLength(name, i);
    label.append(name, i, length);
    i += length;
  }
  return label;
}

// Opens the element with Label and Amount taken from the row of exactly this code; without such a
// row the tag is bare. When the balance is below one whole unit, Amount is an empty string and is
// still written as Amount="", because only null values drop an attribute.
int ClReportWriter::StartSection(ClXmlWriter& writer, const char* element, uint32_t natureCode, int depth) {
  const StACCOUNTSUM* row = FindRow(natureCode);
  if (row == nullptr) return writer.StartElement(element, depth);
  const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
  const std::string amount = WholeUnits(row->closingBalance) != 0 ? AmountText(row->closingBalance) : std::string();
  return writer.StartElement(element, depth, "Label", label.c_str(), "Amount", amount.c_str());
}

int ClReportWriter::WriteItemRows(ClXmlWriter& writer, const std::vector<const StACCOUNTSUM*>& rows, int depth) {
  for (const StACCOUNTSUM* row : rows) {
    // Rows under one whole unit are left out: 9999 truncates to 0 and is skipped, while -10000 is
    // written as -1.
    if (WholeUnits(row->closingBalance) == 0) continue;
    const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
    if (!writer.WriteElement("Item", AmountText(row->closingBalance), depth, "Label", label.c_str())) return 0;
  }
  return 1;
}

int ClReportWriter::WriteItems(ClXmlWriter& writer, uint32_t natureCode, int depth) {
  std::vector<const StACCOUNTSUM*> rows;
  if (!CollectRows(natureCode, rows)) return 0;
  return WriteItemRows(writer, rows, depth);
}

// A missing total row writes nothing and still returns 1. The label prefers altName when it is
// non-empty, and the line is an empty element that carries only its attributes.
int ClReportWriter::WriteTotalLine(ClXmlWriter& writer, const char* element, uint32_t natureCode, int depth) {
  const StACCOUNTSUM* row = FindRow(natureCode);
  if (row == nullptr) return 1;
  std::string name = FieldText(row->altName, sizeof(row->altName));
  if (name.empty()) name = FieldText(row->formalName, sizeof(row->formalName));
  const std::string label = CleanLabel(name);
  const std::string amount = WholeUnits(row->closingBalance) != 0 ? AmountText(row->closingBalance) : std::string();
  return writer.WriteElement(element, "", depth, "Label", label.c_str(), "Amount", amount.c_str());
}

int ClReportWriter::WriteIncomeTaxItems(ClXmlWriter& writer, int depth) {
  std::vector<const StACCOUNTSUM*> rows;
  if (!CollectRows(kIncomeTaxesClass, rows)) return 0;
  std::vector<const StACCOUNTSUM*> taxItems;
  try {
    for (const StACCOUNTSUM* row : rows) {
      bool excluded = false;
      // Exact comparison, so rows that only share the class bits are still kept as tax items.
      for (uint32_t code : kNotTaxItems) excluded = excluded || row->natureCode == code;
      if (!excluded) taxItems.push_back(row);
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return WriteItemRows(writer, taxItems, depth);
}

// Rows of the three codes under one whole unit are skipped. Every other row is written whether or
// not a box is shown. The balance sheet runs this in each of its three noncurrent subsections but
// warns only in the first, so each row raises at most one box per report, and only when an owner
// window and a message sink are both set.
int ClReportWriter::WriteMisclassifiedItems(ClXmlWriter& writer, int depth, bool warn) {
  for (uint32_t code : kMisclassifiedCodes) {
    std::vector<const StACCOUNTSUM*> rows;
    if (!CollectRowsExact(code, rows)) return 0;
    for (const StACCOUNTSUM* row : rows) {
      if (WholeUnits(row->closingBalance) == 0) continue;
      if (warn && m_hOwnerWnd != nullptr && m_pMessages != nullptr) {
        const std::string name = FieldText(row->formalName, sizeof(row->formalName));
        // Two passes: the first measures the text, and the second fills a buffer of needed+1 bytes
        // so the terminator fits.
        const int needed = std::snprintf(nullptr, 0, kMisclassifiedFormat,
                                         static_cast<int>(row->accountCode / kScale), name.c_str());
        std::vector<char> text(static_cast<std::size_t>(needed) + 1);
        std::snprintf(text.data(), text.size(), kMisclassifiedFormat, static_cast<int>(row->accountCode / kScale),
                      name.c_str());
        m_pMessages->ShowMessage(m_hOwnerWnd, text.data(), kCaption, kMessageStyleWarningOk);
      }
      const std::string label = CleanLabel(FieldText(row->formalName, sizeof(row->formalName)));
      if (!writer.WriteElement("Item", AmountText(row->closingBalance), depth, "Label", label.c_str())) return 0;
    }
  }
  return 1;
}

// Runs a fixed table of steps and returns 0 at the first one that fails, leaving the earlier
// output in the file. SectionWithItems and IncomeTaxes write their items one level deeper than the
// step and close their own element. Section and Start leave it open for a later End step with the
// same element and depth.
int ClReportWriter::WriteStatementSteps(ClXmlWriter& writer, const StatementStep* steps, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const StatementStep& step = steps[i];
    int written = 0;
    switch (step.action) {
      case StepAction::Start:
        written = writer.StartElement(step.element, step.depth);
        break;
      case StepAction::Section:
        written = StartSection(writer, step.element, step.natureCode, step.depth);
        break;
      case StepAction::Items:
        written = WriteItems(writer, step.natureCode, step.depth);
        break;
      case StepAction::SectionWithItems:
        written = StartSection(writer, step.element, step.natureCode, step.depth) &&
                  WriteItems(writer, step.natureCode, step.depth + 1) && writer.EndElement(step.element, step.depth);
        break;
      case StepAction::Misclassified:
        written = WriteMisclassifiedItems(writer, step.depth, false);
        break;
      case StepAction::MisclassifiedWarning:
        written = WriteMisclassifiedItems(writer, step.depth, true);
        break;
      case StepAction::End:
        written = writer.EndElement(step.element, step.depth);
        break;
      case StepAction::Total:
        written = WriteTotalLine(writer, step.element, step.natureCode, step.depth);
        break;
      case StepAction::IncomeTaxes:
        written = writer.StartElement(step.element, step.depth) && WriteIncomeTaxItems(writer, step.depth + 1) &&
                  writer.EndElement(step.element, step.depth);
        break;
    }
    // written is also 0 when a row lookup ran out of memory.
    if (!written) return 0;
  }
  return 1;
}

// Each Section step opens with its code's row and needs a matching End step later in the table.
// Because Items uses the subset test, a subsection's items step such as 0x80880000 collects every
// item row holding those bits.
int ClReportWriter::WriteBalanceSheet(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {2, "BalanceSheet", A::Start, 0},
      {3, "Assets", A::Section, 0x80800000u},
      {4, "CurrentAssets", A::Section, 0x80880000u},
      {5, nullptr, A::Items, 0x80880000u},
      {4, "CurrentAssets", A::End, 0},
      {4, "NoncurrentAssets", A::Section, 0x80840000u},
      {5, "PropertyPlantAndEquipment", A::Section, 0x80848000u},
      {6, nullptr, A::Items, 0x80848000u},
      {6, nullptr, A::MisclassifiedWarning, 0},
      {5, "PropertyPlantAndEquipment", A::End, 0},
      {5, "IntangibleAssets", A::Section, 0x80844000u},
      {6, nullptr, A::Items, 0x80844000u},
      {6, nullptr, A::Misclassified, 0},
      {5, "IntangibleAssets", A::End, 0},
      {5, "InvestmentsAndOtherAssets", A::Section, 0x80842000u},
      {6, nullptr, A::Items, 0x80842000u},
      {6, nullptr, A::Misclassified, 0},
      {5, "InvestmentsAndOtherAssets", A::End, 0},
      {4, "NoncurrentAssets", A::End, 0},
      {4, "DeferredAssets", A::Section, 0x80820000u},
      {5, nullptr, A::Items, 0x80820000u},
      {4, "DeferredAssets", A::End, 0},
      {3, "Assets", A::End, 0},
      {3, "Liabilities", A::Section, 0x80400000u},
      {4, "CurrentLiabilities", A::Section, 0x80480000u},
      {5, nullptr, A::Items, 0x80480000u},
      {4, "CurrentLiabilities", A::End, 0},
      {4, "NoncurrentLiabilities", A::Section, 0x80440000u},
      {5, nullptr, A::Items, 0x80440000u},
      {4, "NoncurrentLiabilities", A::End, 0},
      {3, "Liabilities", A::End, 0},
      {3, "NetAssets", A::Section, 0x80200000u},
      {4, nullptr, A::Items, 0x80200000u},
      {3, "NetAssets", A::End, 0},
      {2, "BalanceSheet", A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}

// Every section here closes within its own step, so only the first and last rows open and close
// the statement. The income taxes block takes no code of its own.
int ClReportWriter::WriteIncomeStatement(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {2, "IncomeStatement", A::Start, 0},
      {3, "NetSales", A::SectionWithItems, 0x40888000u},
      {3, "CostOfSales", A::SectionWithItems, 0x40884000u},
      {3, "GrossProfit", A::Total, 0x40880008u},
      {3, "SellingGeneralAndAdministrativeExpenses", A::SectionWithItems, 0x40882000u},
      {3, "OperatingIncome", A::Total, 0x40880000u},
      {3, "NonOperatingIncome", A::SectionWithItems, 0x40848000u},
      {3, "NonOperatingExpenses", A::SectionWithItems, 0x40844000u},
      {3, "OrdinaryIncome", A::Total, 0x40800000u},
      {3, "ExtraordinaryIncome", A::SectionWithItems, 0x40480000u},
      {3, "ExtraordinaryLoss", A::SectionWithItems, 0x40440000u},
      {3, "IncomeBeforeIncomeTaxes", A::Total, 0x40200080u},
      {3, "IncomeTaxes", A::IncomeTaxes, 0},
      {3, "NetIncome", A::Total, 0x40200040u},
      {2, "IncomeStatement", A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}

int ClReportWriter::WriteCostOfGoodsManufactured(ClXmlWriter& writer) {
  using A = StepAction;
  static const StatementStep kSteps[] = {
      {2, "ScheduleCostGoodsManufactured", A::Start, 0},
      {3, "MaterialCost", A::SectionWithItems, 0x20800000u},
      {3, "LaborCost", A::SectionWithItems, 0x20400000u},
      {3, "OverheadExpenses", A::SectionWithItems, 0x20200000u},
      {3, "TotalProductionCostUtilized", A::Total, 0x20080000u},
      {3, "WorkProcessBeginningInventories", A::SectionWithItems, 0x20108000u},
      {3, "SubtotalScheduleCostGoodsManufactured", A::Total, 0x20100008u},
      {3, "WorkProcessClosingInventories", A::SectionWithItems, 0x20102000u},
      // The goods finished come from the income statement's line, not from the schedule.
      {3, "CostFinishedGoods", A::Total, 0x40884200u},
      {2, "ScheduleCostGoodsManufactured", A::End, 0},
  };
  return WriteStatementSteps(writer, kSteps, sizeof(kSteps) / sizeof(kSteps[0]));
}
