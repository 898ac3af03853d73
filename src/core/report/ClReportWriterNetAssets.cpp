// The statement of changes in net assets: twelve fixed equity items, each summed from the rows
// of its nature codes, with the period's net income as the one named change of the retained
// earnings carried forward.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "aggregate/ClAmount.h"
#include "aggregate/StACCOUNTSUM.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"

namespace {


constexpr char kGeneralReserve[] = "別途積立金";
constexpr uint32_t kNatureReserves = 0x80281040u;
constexpr uint32_t kNatureNetIncome = 0x40200040u;
constexpr char kNetIncomeReason[] = "当期純利益";

enum class EnReserveFilter { All, GeneralReserveOnly, OtherReservesOnly };

struct EquityGroup {
  const char* accountList;
  EnReserveFilter filter;
  bool takesNetIncome;
};

// The equity items in document order.
const EquityGroup kGroups[] = {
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

struct GroupCode {
  int group;
  uint32_t natureCode;
};

// Which rows make which item, taken in this order. The reserves code feeds two items, split by
// the account's name.
const GroupCode kGroupCodes[] = {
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

struct EquitySums {
  int64_t previous = 0;
  int64_t changes = 0;
  int64_t current = 0;
  bool IsZero() const { return previous == 0 && changes == 0 && current == 0; }
};

using money::WholeUnits;

bool Keeps(EnReserveFilter filter, const StACCOUNTSUM& row) {
  if (filter == EnReserveFilter::All) return true;
  const std::string name(row.formalName, strnlen(row.formalName, sizeof(row.formalName)));
  const bool general = ClReportWriter::CleanLabel(name).find(kGeneralReserve) != std::string::npos;
  return filter == EnReserveFilter::GeneralReserveOnly ? general : !general;
}

// Adds the whole units of one row into one sum; false when it would leave the 64-bit range.
bool AddWhole(int64_t& sum, int64_t scaled) {
  const std::optional<int64_t> added = money::CheckedAdd(sum, WholeUnits(scaled));
  if (!added) return false;
  sum = *added;
  return true;
}

bool AddRow(EquitySums& sums, const StACCOUNTSUM& row) {
  return AddWhole(sums.previous, row.openingBalance) && AddWhole(sums.changes, row.periodAmount) &&
         AddWhole(sums.current, row.closingBalance);
}

// The item's three sums over the rows of its codes, each row cut to whole units before it is
// added. False when memory or the 64-bit range ran out.
bool SumGroup(const ClRowIndex& index, int group, EquitySums& sums) {
  for (const GroupCode& code : kGroupCodes) {
    if (code.group != group) continue;
    std::vector<const StACCOUNTSUM*> rows;
    if (!index.CollectRowsExact(code.natureCode, rows)) return false;
    for (const StACCOUNTSUM* row : rows) {
      if (Keeps(kGroups[group].filter, *row) && !AddRow(sums, *row)) return false;
    }
  }
  return true;
}

}  // namespace

bool ClReportWriter::WriteChangesInNetAssets(ClXmlWriter& writer) {
  writer.Open("StatementChangesNetAssets");
  writer.WriteElement("Select", std::to_string(m_sStatement));
  for (int group = 0; group < kGroupCount && writer.Ok(); ++group) {
    EquitySums sums;
    if (!SumGroup(m_index, group, sums)) return false;
    if (sums.IsZero()) continue;
    int64_t netIncome = 0;
    if (kGroups[group].takesNetIncome) {
      const StACCOUNTSUM* row = m_index.FindRow(kNatureNetIncome);
      if (row == nullptr) return false;
      netIncome = WholeUnits(row->periodAmount);
    }

    writer.Open("ChangesNetAssetsItem");
    writer.WriteElement("AccountList", kGroups[group].accountList);
    if (sums.previous != 0) writer.WriteElement("BalanceEndPreviousPeriod", std::to_string(sums.previous));
    if (sums.changes != 0 || netIncome != 0) {
      writer.Open("ChangesItemsDuringPeriod");
      writer.WriteElement("TotalChangesItemsDuringPeriod", std::to_string(sums.changes));
      if (netIncome != 0) {
        writer.Open("ChangesItem");
        writer.WriteElement("Reason", kNetIncomeReason);
        writer.WriteElement("Amount", std::to_string(netIncome));
        writer.Close();
      }
      writer.Close();
    }
    if (sums.current != 0) writer.WriteElement("BalanceEndCurrentPeriod", std::to_string(sums.current));
    writer.Close();
  }
  writer.Close();
  return writer.Ok();
}
