// The statement of changes in net assets: twelve fixed equity items, each summed from the rows
// of its nature codes, with the period's net income as the one named change of the retained
// earnings carried forward.
#include <cstring>
#include <string>
#include <vector>

#include "aggregate/StACCOUNTSUM.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"

namespace {

constexpr int64_t kScale = 10000;
constexpr int kDepthStatement = 2;
constexpr int kDepthItem = 3;
constexpr int kDepthItemField = 4;
constexpr int kDepthChange = 5;
constexpr int kDepthChangeField = 6;

constexpr char kGeneralReserve[] = "別途積立金";
constexpr uint32_t kNatureReserves = 0x80281040u;
constexpr uint32_t kNatureNetIncome = 0x40200040u;
constexpr char kNetIncomeReason[] = "当期純利益";

enum class EnReserveFilter { All, GeneralReserveOnly, OtherReservesOnly };

struct StEquityGroup {
  const char* accountList;
  EnReserveFilter filter;
  bool takesNetIncome;
};

// The equity items in document order.
const StEquityGroup kGroups[] = {
    {"資本金", EnReserveFilter::All, false},
    {"資本準備金", EnReserveFilter::All, false},
    {"その他資本剰余金", EnReserveFilter::All, false},
    {"利益準備金", EnReserveFilter::All, false},
    {"別途積立金", EnReserveFilter::GeneralReserveOnly, false},
    {"任意積立金", EnReserveFilter::OtherReservesOnly, false},
    {"繰越利益剰余金", EnReserveFilter::All, true},
    {"自己株式", EnReserveFilter::All, false},
    {"その他有価証券評価差額金", EnReserveFilter::All, false},
    {"繰延ヘッジ損益", EnReserveFilter::All, false},
    {"土地再評価差額金", EnReserveFilter::All, false},
    {"新株予約権", EnReserveFilter::All, false},
};
constexpr int kGroupCount = static_cast<int>(sizeof(kGroups) / sizeof(kGroups[0]));

struct StGroupCode {
  int group;
  uint32_t natureCode;
};

// Which rows make which item, taken in this order. The reserves code feeds two items, split by
// the account's name.
const StGroupCode kGroupCodes[] = {
    {0, 0x80288000u}, {0, 0x80288040u}, {0, 0x80288020u},
    {1, 0x80282080u},
    {2, 0x80282040u},
    {3, 0x80281080u},
    {4, kNatureReserves},
    {5, kNatureReserves},
    {6, 0x80281048u},
    {7, 0x80280800u},
    {8, 0x80248000u},
    {9, 0x80244000u},
    {10, 0x80242000u},
    {11, 0x80220000u},
};

struct StEquitySums {
  int64_t previous = 0;
  int64_t changes = 0;
  int64_t current = 0;
  bool IsZero() const { return previous == 0 && changes == 0 && current == 0; }
};

int64_t WholeUnits(int64_t scaled) { return scaled / kScale; }

bool Keeps(EnReserveFilter filter, const StACCOUNTSUM& row) {
  if (filter == EnReserveFilter::All) return true;
  const std::string name(row.formalName, strnlen(row.formalName, sizeof(row.formalName)));
  const bool general = ClReportWriter::CleanLabel(name).find(kGeneralReserve) != std::string::npos;
  return filter == EnReserveFilter::GeneralReserveOnly ? general : !general;
}

// Adds the whole units of one row; false when a sum would leave the 64-bit range.
bool AddRow(StEquitySums& sums, const StACCOUNTSUM& row) {
  return !__builtin_add_overflow(sums.previous, WholeUnits(row.openingBalance), &sums.previous) &&
         !__builtin_add_overflow(sums.changes, WholeUnits(row.periodAmount), &sums.changes) &&
         !__builtin_add_overflow(sums.current, WholeUnits(row.closingBalance), &sums.current);
}

// The item's three sums over the rows of its codes, each row cut to whole units before it is
// added. False when memory or the 64-bit range ran out.
bool SumGroup(const ClReportWriter& writer, int group, StEquitySums& sums) {
  for (const StGroupCode& code : kGroupCodes) {
    if (code.group != group) continue;
    std::vector<const StACCOUNTSUM*> rows;
    if (!writer.CollectRowsExact(code.natureCode, rows)) return false;
    for (const StACCOUNTSUM* row : rows) {
      if (Keeps(kGroups[group].filter, *row) && !AddRow(sums, *row)) return false;
    }
  }
  return true;
}

}  // namespace

int ClReportWriter::WriteChangesInNetAssets(ClXmlWriter& writer) {
  if (!writer.StartElement("StatementChangesNetAssets", kDepthStatement)) return 0;
  if (!writer.WriteElement("Select", std::to_string(m_sStatement), kDepthItem)) return 0;
  for (int group = 0; group < kGroupCount; ++group) {
    StEquitySums sums;
    if (!SumGroup(*this, group, sums)) return 0;
    if (sums.IsZero()) continue;
    int64_t netIncome = 0;
    if (kGroups[group].takesNetIncome) {
      const StACCOUNTSUM* row = FindRow(kNatureNetIncome);
      if (row == nullptr) return 0;
      netIncome = WholeUnits(row->periodAmount);
    }

    if (!writer.StartElement("ChangesNetAssetsItem", kDepthItem)) return 0;
    if (!writer.WriteElement("AccountList", kGroups[group].accountList, kDepthItemField)) return 0;
    if (sums.previous != 0 &&
        !writer.WriteElement("BalanceEndPreviousPeriod", std::to_string(sums.previous), kDepthItemField)) {
      return 0;
    }
    if (sums.changes != 0 || netIncome != 0) {
      if (!writer.StartElement("ChangesItemsDuringPeriod", kDepthItemField)) return 0;
      if (!writer.WriteElement("TotalChangesItemsDuringPeriod", std::to_string(sums.changes), kDepthChange)) return 0;
      if (netIncome != 0) {
        const bool written = writer.StartElement("ChangesItem", kDepthChange) &&
                             writer.WriteElement("Reason", kNetIncomeReason, kDepthChangeField) &&
                             writer.WriteElement("Amount", std::to_string(netIncome), kDepthChangeField) &&
                             writer.EndElement("ChangesItem", kDepthChange);
        if (!written) return 0;
      }
      if (!writer.EndElement("ChangesItemsDuringPeriod", kDepthItemField)) return 0;
    }
    if (sums.current != 0 &&
        !writer.WriteElement("BalanceEndCurrentPeriod", std::to_string(sums.current), kDepthItemField)) {
      return 0;
    }
    if (!writer.EndElement("ChangesNetAssetsItem", kDepthItem)) return 0;
  }
  return writer.EndElement("StatementChangesNetAssets", kDepthStatement);
}
