#pragma once
#include <cstdint>
#include <memory>

class ClAccountRowList;
class ClAmount;
class ClProgressTarget;
class ClRuleKamoku;
struct AggregationPeriod;
struct StFINDINFO;
struct StKAMOKUSUMINFO;

// Turns the selected data set's account sums into one row per account for the chosen period:
// opening balance, movement and closing balance. Every failure is traced (ClRunTrace) with the
// library call and its answer, or the account whose amount the books cannot hold.
class ClAggregator {
public:
  // The rows are appended to the list; the progress target, when there is one, moves the bars.
  ClAggregator(ClAccountRowList& rows, ClProgressTarget* pProgress);
  ~ClAggregator();
  ClAggregator(const ClAggregator&) = delete;
  ClAggregator& operator=(const ClAggregator&) = delete;

  // The find conditions select the iterator's records; the period says how each record's
  // amount slots are summed. True when every account was aggregated (rows made before a failure
  // stay in the list).
  [[nodiscard]] bool Aggregate(int taxFlag, const StFINDINFO& find, const AggregationPeriod& period);

private:
  enum class EnRecordOutcome { kAggregated, kBeyondLimit, kNoMemory };

  [[nodiscard]] bool PrepareRule();
  [[nodiscard]] bool Walk(int32_t count, int taxFlag, const AggregationPeriod& period);
  // Aggregates one record into its row; fails when an amount leaves what the books can hold or
  // memory runs out.
  EnRecordOutcome AggregateRecord(const StKAMOKUSUMINFO& record, int taxFlag, const AggregationPeriod& period,
                                  ClAmount& carried);
  [[nodiscard]] bool SubstituteBroughtForward(const ClAmount& carried);

  ClAccountRowList& m_rows;
  ClProgressTarget* m_pProgress;
  // Kept after a failed walk, so that a later walk reuses it.
  std::unique_ptr<ClRuleKamoku> m_rule;
};
