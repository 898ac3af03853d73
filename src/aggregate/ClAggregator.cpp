/*
 * Turns the rule object's account-sum records into calloc'd rows appended to the caller's list.
 * Aggregate checks the month range, creates the rule on demand and binds it to the selected data
 * set and link options, positions it, then Walk pulls each record and AggregateRecord derives the
 * opening, movement and closing amounts for the account's side and tax flag. When the period does
 * not start at the beginning, the carried amount is added to the matching income-statement row.
 * m_pRows must be set before Aggregate; m_pProgress may stay null.
 */
#include "aggregate/ClAggregator.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "aggregate/ClAmount.h"
#include "aggregate/StACCOUNTSUM.h"
#include "platform/ClDataMgr.h"
#include "platform/ClLinkMgr.h"
#include "platform/ClRuleKamoku.h"
#include "platform/ClSaveKessansho.h"
#include "platform/ClSetData.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StKAMOKUSUMINFO.h"
#include "aggregate/ClProgressTarget.h"
#include "text/Cp932.h"

namespace {

constexpr uint32_t kBalanceSheetBit = 0x80000000u;
// The net-assets account whose opening balance is carried into the income statement.
constexpr uint32_t kNatureBroughtForwardAsset = 0x80202010u;
// The income-statement line that receives it.
constexpr uint32_t kNatureBroughtForwardLine = 0x40200020u;
constexpr int8_t kKindNoRow = 1;
constexpr uint8_t kSideDebit = 1;
constexpr int16_t kFirstMonth = 1;
constexpr int16_t kLastMonth = 12;
constexpr int kSlotClosing = 13;
constexpr int kSlotInterim = 14;
constexpr int16_t kInterimEndMonth = 6;

// Rows are plain heap records that the application frees with free().
struct RowRelease {
  // Matches the calloc that creates each row.
  void operator()(StACCOUNTSUM* row) const { std::free(row); }
};

std::string CopyName(const char* field, std::size_t fieldBytes) {
  // strnlen keeps the copy inside the field even without a terminator; the cut respects CP932
  // character boundaries so that no double-byte character is split.
  return cp932::CutAtCharBoundary(std::string(field, strnlen(field, fieldBytes)), kRowNameMaxBytes);
}

// The find conditions ask for the year-end adjustment when a linked entry after the first two
// names period 18.
bool IncludesClosingAdjustment(const StFINDINFO& find) {
  // Checks items 2 and 3, each only when the item before it is not the last in the chain.
  for (int k = 2; k < 4; ++k) {
    if (find.aItem[k - 1].sJoin != kJoinLast && find.aItem[k].sValue == kPeriodClosingAdjustment) return true;
  }
  return false;
}

}  // namespace

bool StartsAtBeginning(int16_t start, int16_t introMonth) {
  // Example: introMonth 3 accepts start 1 to 3 and rejects 4; introMonth 0 accepts only start 1.
  return introMonth != 0 ? start <= introMonth : start == kFirstMonth;
}

ClAggregator::ClAggregator() = default;

// m_pRule is already null after a successful Aggregate; it survives here only after a failure.
ClAggregator::~ClAggregator() {
  delete m_pSave;
  m_pSave = nullptr;
  delete m_pRule;
  m_pRule = nullptr;
}

void ClAggregator::Step(int from, int to) {
  if (m_pProgress != nullptr) m_pProgress->StepProgress(static_cast<int16_t>(from), static_cast<int16_t>(to));
}

bool ClAggregator::PrepareRule() {
  // A rule left behind by a failed call is reused as it is.
  if (m_pRule != nullptr) return true;
  m_pRule = new (std::nothrow) ClRuleKamoku();
  if (m_pRule == nullptr) return false;
  ClDataMgr* manager = ClDataMgr::Inst();
  m_pRule->AttachSetMgr(manager->GetSetMgr());
  StDATAINFO selected;
  // Zeroed so that the ID handed to the rule is terminated even when no data set object is found.
  std::memset(&selected, 0, sizeof(selected));
  auto* setData = static_cast<ClSetData*>(manager->GetSetObject(kSetKindData, 1));
  if (setData != nullptr) setData->GetSelectedInfo(&selected);
  m_pRule->SetCurDataID(selected.szDataID);
  m_pRule->AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
  return true;
}

int ClAggregator::Aggregate(int taxFlag, const StFINDINFO* pFind, const StDATAINFO* pData) {
  if (pFind == nullptr || pData == nullptr || m_pRows == nullptr) return 0;
  Step(0, 100);
  // Periods outside the fiscal months would read outside the amount slots.
  const int16_t start = pFind->aItem[0].sValue;
  const int16_t end = pFind->aItem[1].sValue;
  // Slots 1 to 12 hold the months; AggregateRecord indexes slots directly by these values.
  if (start < kFirstMonth || start > kLastMonth || end < kFirstMonth || end > kLastMonth) return 0;
  if (!PrepareRule()) return 0;

  Step(100, 300);
  m_pRule->MoveReady(ClRuleKamoku::RuleKamokuSumType_Base, ClRuleKamoku::RuleKamokuSumType_BmnNone,
                     ClRuleKamoku::RuleKamokuSumType_DispAll, pFind, nullptr,
                     ClRuleKamoku::RuleKamokuSumType_Current);
  int32_t count = 0;
  // Failures from here on return 0 and leave the rule allocated until the next call or the
  // destructor.
  if (m_pRule->GetSumCount(&count) != 0) return 0;

  Step(300, 400);
  if (m_pRule->SetMovePos(0) != 0) return 0;

  try {
    if (!Walk(count, taxFlag, pFind, pData)) return 0;
  } catch (const StAmountOverflow&) {
    // An amount beyond what the books can hold ends the aggregation as a failure.
    return 0;
  } catch (const std::bad_alloc&) {
    // So does memory that runs out while a row is made.
    return 0;
  }

  Step(400, 500);
  // The rule is finished and freed only on success.
  m_pRule->MoveFinish();
  delete m_pRule;
  m_pRule = nullptr;
  return 1;
}

int ClAggregator::Walk(int32_t count, int taxFlag, const StFINDINFO* pFind, const StDATAINFO* pData) {
  ClAmount carried;
  int32_t status = 0;
  StKAMOKUSUMINFO record;
  // Stops at the first nonzero status; running out of records before count shows up as
  // kMoveNextEnd, which is treated as a normal end.
  for (int32_t i = 0; i < count; ++i) {
    if (m_pProgress != nullptr) m_pProgress->CycleSubProgress();
    std::memset(&record, 0, sizeof(record));
    status = m_pRule->MoveNext(&record);
    if (status != 0) break;
    status = AggregateRecord(record, taxFlag, pFind, pData, carried);
    if (status != 0) break;
  }
  if (status == kMoveNextEnd) status = 0;
  if (status != 0) return 0;
  // Runs only after the whole walk, because carried is set while walking. Example: introMonth 0
  // and start 4 means the carried amount is substituted.
  if (!StartsAtBeginning(pFind->aItem[0].sValue, pData->sIntroMonth)) SubstituteBroughtForward(carried);
  return 1;
}

int32_t ClAggregator::AggregateRecord(const StKAMOKUSUMINFO& record, int taxFlag, const StFINDINFO* pFind,
                                      const StDATAINFO* pData, ClAmount& carried) {
  // Only taxFlag 1 selects the second pair of arrays; every other value selects the first.
  const int64_t* debit = taxFlag == 1 ? record.llDebit1 : record.llDebit0;
  const int64_t* credit = taxFlag == 1 ? record.llCredit1 : record.llCredit0;
  const int16_t start = pFind->aItem[0].sValue;
  const int16_t end = pFind->aItem[1].sValue;
  const bool debitSide = record.cSide == kSideDebit;

  ClAmount debits;
  ClAmount credits;
  // Balance-sheet accounts open with slots 0 to start-1. For example, start 4 sums slots 0 to 3.
  // Income-statement accounts open with slot 0 only when the period starts at the beginning, and
  // at zero otherwise.
  if ((record.ulNature & kBalanceSheetBit) != 0) {
    for (int k = 0; k < start; ++k) {
      debits += ClAmount(debit[k]);
      credits += ClAmount(credit[k]);
    }
  } else if (StartsAtBeginning(start, pData->sIntroMonth)) {
    debits = ClAmount(debit[0]);
    credits = ClAmount(credit[0]);
  }
  // Example: debits 500 and credits 200 open at 300 on a debit-side account and at -300 on a
  // credit-side one.
  const ClAmount opening = debitSide ? debits - credits : credits - debits;
  // Set before the no-row check, so an account without a row still supplies the carried amount; if
  // several records have this nature, the last one wins.
  if (record.ulNature == kNatureBroughtForwardAsset) carried = opening;

  debits = ClAmount();
  credits = ClAmount();
  // Inclusive; start 4 and end 6 sum slots 4, 5 and 6.
  for (int k = start; k <= end; ++k) {
    debits += ClAmount(debit[k]);
    credits += ClAmount(credit[k]);
  }
  if (IncludesClosingAdjustment(*pFind)) {
    debits += ClAmount(debit[kSlotClosing]);
    credits += ClAmount(credit[kSlotClosing]);
  }
  // The interim slot counts only when the data set has an interim closing and the period ends at
  // month 6.
  if (pData->lInterimClosing == 1 && end == kInterimEndMonth) {
    debits += ClAmount(debit[kSlotInterim]);
    credits += ClAmount(credit[kSlotInterim]);
  }
  const ClAmount closing = debitSide ? (opening + debits) - credits : (opening + credits) - debits;

  if (record.cKind == kKindNoRow) return 0;
  // Everything that can fail (an amount out of range, memory for the names) is done before the
  // row exists, and the row has an owner until the list holds it, so no failure loses a row.
  const ClAmount movement = closing - opening;
  const std::string formal = CopyName(record.szName, sizeof(record.szName));
  const std::string alternative = CopyName(record.szShortName, sizeof(record.szShortName));
  // calloc zeroes the row, so every byte after the copied names stays zero.
  std::unique_ptr<StACCOUNTSUM, RowRelease> row(static_cast<StACCOUNTSUM*>(std::calloc(1, sizeof(StACCOUNTSUM))));
  if (row == nullptr) return kStatusNoMemory;
  std::memcpy(row->formalName, formal.data(), formal.size());
  std::memcpy(row->altName, alternative.data(), alternative.size());
  row->openingBalance = opening.ToScaled();
  row->periodAmount = movement.ToScaled();
  row->closingBalance = closing.ToScaled();
  row->natureCode = record.ulNature;
  row->kind = record.cKind;
  row->accountCode = record.lKamokuCode;
  try {
    // The unique_ptr frees the row if push_back throws; release hands ownership to the list only
    // after the push succeeds.
    m_pRows->push_back(row.get());
  } catch (const std::bad_alloc&) {
    return kStatusNoMemory;
  }
  row.release();
  return 0;
}

void ClAggregator::SubstituteBroughtForward(const ClAmount& carried) {
  StACCOUNTSUM* target = nullptr;
  // If several rows carry the nature, the last one takes the carried amount; if none does, nothing
  // changes.
  for (StACCOUNTSUM* row : *m_pRows) {
    if (row->natureCode == kNatureBroughtForwardLine) target = row;
  }
  if (target != nullptr) target->closingBalance = (target->closingBalance + carried).ToScaled();
}
