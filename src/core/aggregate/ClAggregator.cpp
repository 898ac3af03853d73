/*
 * Aggregate checks that the period lies within fiscal indexes 1 to 12, makes or reuses a
 * ClRuleKamoku bound to the selected data, readies its walk with the find conditions, counts the
 * records and moves to the first. Walk then fetches each record, and AggregateRecord sums its
 * amount slots into opening balance, movement and closing balance, appending a row unless the
 * record's kind takes none. Slot 0 holds opening amounts, slots 1 to 12 the fiscal months, 13 the
 * closing adjustment and 14 the interim adjustment. Afterwards, a period not opening with the
 * bookkeeping adds the carried brought-forward balance to one income-statement row.
 */
#include "aggregate/ClAggregator.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "aggregate/AggregationPeriod.h"
#include "aggregate/ClAccountRowList.h"
#include "aggregate/ClAmount.h"
#include "progress/ClProgressTarget.h"
#include "progress/RunPhases.h"
#include "aggregate/SelectedDataBinding.h"
#include "aggregate/StACCOUNTSUM.h"
#include "platform/ClRuleKamoku.h"
#include "platform/StFINDINFO.h"
#include "platform/StKAMOKUSUMINFO.h"
#include "text/Cp932.h"
#include "trace/ClRunTrace.h"

namespace {

// Nature codes with this bit set take their opening balance from every slot before the period;
// other accounts use at most the opening slot.
constexpr uint32_t kBalanceSheetBit = 0x80000000u;
// The net-assets account whose opening balance is carried into the income statement.
constexpr uint32_t kNatureBroughtForwardAsset = 0x80202010u;
// The income-statement line that receives it.
constexpr uint32_t kNatureBroughtForwardLine = 0x40200020u;
// A record of this kind is summed and checked, and may supply the carried balance, but gets no
// row.
constexpr int8_t kKindNoRow = 1;
constexpr uint8_t kSideDebit = 1;
constexpr int16_t kFirstMonth = 1;
constexpr int16_t kLastMonth = 12;
constexpr int kSlotOpening = 0;
constexpr int kSlotClosing = 13;
constexpr int kSlotInterim = 14;

// The account as the books number it; the record carries its code in ten-thousandths, as money.
std::string AccountSubject(int32_t scaledCode) { return "account " + std::to_string(scaledCode / money::kScale); }

void TraceLibraryCall(int32_t answer, const std::string& call) {
  ClRunTrace::Failure(EnTraceStep::kLibraryCall, TraceCause::LibraryAnswer(answer), call);
}

// Reads the field up to its first zero or its full size, whichever comes first, then cuts at a
// character boundary so no double-byte character is split.
std::string CopyName(const char* field, std::size_t fieldBytes) {
  return cp932::CutAtCharBoundary(std::string(field, strnlen(field, fieldBytes)), kRowNameMaxBytes);
}

// Debits and credits of a record summed over its slots, each within the 64-bit range.
struct SlotSums {
  ClAmount debits;
  ClAmount credits;

  // Computes both new sums before storing either, so a failed Add leaves debits and credits as
  // they were.
  bool Add(const int64_t* debit, const int64_t* credit, int slot) {
    const std::optional<ClAmount> debitAmount = ClAmount::FromScaled(debit[slot]);
    const std::optional<ClAmount> creditAmount = ClAmount::FromScaled(credit[slot]);
    if (!debitAmount || !creditAmount) return false;
    const std::optional<ClAmount> newDebits = debits.PlusWithin64Bits(*debitAmount);
    const std::optional<ClAmount> newCredits = credits.PlusWithin64Bits(*creditAmount);
    if (!newDebits || !newCredits) return false;
    debits = *newDebits;
    credits = *newCredits;
    return true;
  }
};

}  // namespace

ClAggregator::ClAggregator(ClAccountRowList& rows, ClProgressTarget* pProgress)
    : m_rows(rows), m_pProgress(pProgress) {}

ClAggregator::~ClAggregator() = default;

bool ClAggregator::PrepareRule() {
  if (m_rule) return true;
  m_rule.reset(new (std::nothrow) ClRuleKamoku());
  if (!m_rule) return false;
  BindToSelectedData(*m_rule);
  return true;
}

bool ClAggregator::Aggregate(int taxFlag, const StFINDINFO& find, const AggregationPeriod& period) {
  StepPhase(m_pProgress, EnRunPhase::AggregationEntered);
  // Periods outside the fiscal months would read outside the amount slots.
  if (period.startIndex < kFirstMonth || period.startIndex > kLastMonth || period.endIndex < kFirstMonth ||
      period.endIndex > kLastMonth) {
    ClRunTrace::Failure(EnTraceStep::kPeriodOutsideYear, TraceCause::None(),
                        "slots " + std::to_string(period.startIndex) + " to " + std::to_string(period.endIndex));
    return false;
  }
  if (!PrepareRule()) {
    ClRunTrace::Failure(EnTraceStep::kMemory, TraceCause::None(), "ClRuleKamoku");
    return false;
  }

  StepPhase(m_pProgress, EnRunPhase::SumObjectReady);
  // Not examined: a walk that is not ready answers GetSumCount or MoveNext with an error.
  m_rule->MoveReady(ClRuleKamoku::RuleKamokuSumType_Base, ClRuleKamoku::RuleKamokuSumType_BmnNone,
                    ClRuleKamoku::RuleKamokuSumType_DispAll, &find, nullptr, ClRuleKamoku::RuleKamokuSumType_Current);
  int32_t count = 0;
  if (const int32_t counted = m_rule->GetSumCount(&count); counted != 0) {
    TraceLibraryCall(counted, "ClRuleKamoku::GetSumCount");
    return false;
  }

  StepPhase(m_pProgress, EnRunPhase::RecordCountKnown);
  if (const int32_t positioned = m_rule->SetMovePos(0); positioned != 0) {
    TraceLibraryCall(positioned, "ClRuleKamoku::SetMovePos");
    return false;
  }
  // After a failed walk m_rule stays, and the rows appended so far stay in the list.
  if (!Walk(count, taxFlag, period)) return false;

  StepPhase(m_pProgress, EnRunPhase::WalkFinished);
  m_rule->MoveFinish();  // not examined: the walk is over either way
  // Released only after a complete walk, so the next Aggregate makes and binds a fresh rule.
  m_rule.reset();
  return true;
}

bool ClAggregator::Walk(int32_t count, int taxFlag, const AggregationPeriod& period) {
  // Stays zero unless a record has the brought-forward asset nature; when several do, the last one
  // fetched wins.
  ClAmount carried;
  StKAMOKUSUMINFO record;
  for (int32_t i = 0; i < count; ++i) {
    if (m_pProgress != nullptr) m_pProgress->CycleSubProgress();
    std::memset(&record, 0, sizeof(record));
    const int32_t status = m_rule->MoveNext(&record);
    // The end answer stops the walk early as a success, so count only bounds the loop.
    if (status == kMoveNextEnd) break;
    if (status != 0) {
      TraceLibraryCall(status, "ClRuleKamoku::MoveNext, record " + std::to_string(i));
      return false;
    }
    // An amount beyond what the books can hold, or memory that runs out while a row is made,
    // ends the aggregation as a failure.
    switch (AggregateRecord(record, taxFlag, period, carried)) {
      case EnRecordOutcome::kAggregated:
        break;
      case EnRecordOutcome::kBeyondLimit:
        ClRunTrace::Failure(EnTraceStep::kAmountBeyondLimit, TraceCause::None(), AccountSubject(record.lKamokuCode));
        return false;
      case EnRecordOutcome::kNoMemory:
        ClRunTrace::Failure(EnTraceStep::kMemory, TraceCause::None(), "account rows");
        return false;
    }
  }
  // A period that opens with the bookkeeping carries nothing in, so the substitution is skipped.
  if (!period.startsAtBeginning && !SubstituteBroughtForward(carried)) return false;
  return true;
}

ClAggregator::EnRecordOutcome ClAggregator::AggregateRecord(const StKAMOKUSUMINFO& record, int taxFlag,
                                                            const AggregationPeriod& period, ClAmount& carried) {
  // taxFlag 1 picks the llDebit1 and llCredit1 slot arrays; any other value picks the 0 arrays.
  const int64_t* debit = taxFlag == 1 ? record.llDebit1 : record.llDebit0;
  const int64_t* credit = taxFlag == 1 ? record.llCredit1 : record.llCredit0;
  // Debit-side balances are debits minus credits; any other side's are credits minus debits.
  const bool debitSide = record.cSide == kSideDebit;

  SlotSums before;
  if ((record.ulNature & kBalanceSheetBit) != 0) {
    // E.g. startIndex 4 sums slots 0 to 3, the opening amounts and fiscal months 1 to 3.
    for (int k = 0; k < period.startIndex; ++k) {
      if (!before.Add(debit, credit, k)) return EnRecordOutcome::kBeyondLimit;
    }
  } else if (period.startsAtBeginning) {
    if (!before.Add(debit, credit, kSlotOpening)) return EnRecordOutcome::kBeyondLimit;
  }
  const std::optional<ClAmount> opening = debitSide ? before.debits.MinusWithin64Bits(before.credits)
                                                    : before.credits.MinusWithin64Bits(before.debits);
  if (!opening) return EnRecordOutcome::kBeyondLimit;
  // Taken before the kind check, so a record that gets no row still supplies the carried balance.
  if (record.ulNature == kNatureBroughtForwardAsset) carried = *opening;

  SlotSums during;
  for (int k = period.startIndex; k <= period.endIndex; ++k) {
    if (!during.Add(debit, credit, k)) return EnRecordOutcome::kBeyondLimit;
  }
  if (period.closingAdjustment && !during.Add(debit, credit, kSlotClosing)) return EnRecordOutcome::kBeyondLimit;
  if (period.interimAdjustment && !during.Add(debit, credit, kSlotInterim)) return EnRecordOutcome::kBeyondLimit;
  // The movement joins the opening balance within the books' limit.
  const std::optional<ClAmount> increased = opening->PlusWithinBookLimit(debitSide ? during.debits : during.credits);
  if (!increased) return EnRecordOutcome::kBeyondLimit;
  // E.g. a debit-side account with opening 100, debits 30 and credits 50 gives increased 130,
  // closing 80 and movement -20.
  const std::optional<ClAmount> closing = increased->MinusWithin64Bits(debitSide ? during.credits : during.debits);
  if (!closing) return EnRecordOutcome::kBeyondLimit;

  if (record.cKind == kKindNoRow) return EnRecordOutcome::kAggregated;
  const std::optional<ClAmount> movement = closing->MinusWithin64Bits(*opening);
  if (!movement) return EnRecordOutcome::kBeyondLimit;
  // Appended only after every amount check passed, so a beyond-limit record leaves no partial row.
  StACCOUNTSUM* row = m_rows.Append();
  if (row == nullptr) return EnRecordOutcome::kNoMemory;
  const std::string formal = CopyName(record.szName, sizeof(record.szName));
  const std::string alternative = CopyName(record.szShortName, sizeof(record.szShortName));
  std::memcpy(row->formalName, formal.data(), formal.size());
  std::memcpy(row->altName, alternative.data(), alternative.size());
  row->openingBalance = opening->ToScaled();
  row->periodAmount = movement->ToScaled();
  row->closingBalance = closing->ToScaled();
  row->natureCode = record.ulNature;
  row->kind = record.cKind;
  row->accountCode = record.lKamokuCode;
  return EnRecordOutcome::kAggregated;
}

// Adds the carried balance to the last row with the brought-forward line nature; without one,
// nothing changes.
bool ClAggregator::SubstituteBroughtForward(const ClAmount& carried) {
  StACCOUNTSUM* target = nullptr;
  for (StACCOUNTSUM& row : m_rows) {
    if (row.natureCode == kNatureBroughtForwardLine) target = &row;
  }
  if (target == nullptr) return true;
  const std::optional<int64_t> sum = money::CheckedAdd(target->closingBalance, carried.ToScaled());
  // The sum is checked only against the 64-bit range and the most negative value, not the books'
  // limit.
  if (!sum || !ClAmount::FromScaled(*sum)) {
    ClRunTrace::Failure(EnTraceStep::kAmountBeyondLimit, TraceCause::None(), AccountSubject(target->accountCode));
    return false;
  }
  target->closingBalance = *sum;
  return true;
}
