#pragma once
#include <cstdint>
#include <list>
#include <string>

class ClAmount;
class ClProgressTarget;
class ClRuleKamoku;
class ClSaveKessansho;
struct StACCOUNTSUM;
struct StDATAINFO;
struct StFINDINFO;
struct StKAMOKUSUMINFO;

// Turns the selected data set's account sums into one row per account for the chosen period:
// opening balance, movement and closing balance. Also reads the saved statement settings and
// the notes text.
class ClAggregator {
public:
  ClAggregator();
  virtual ~ClAggregator();
  ClAggregator(const ClAggregator&) = delete;
  ClAggregator& operator=(const ClAggregator&) = delete;

  // 1 when every account was aggregated, 0 otherwise (rows made so far stay in the list).
  int Aggregate(int taxFlag, const StFINDINFO* pFind, const StDATAINFO* pData);

  ClProgressTarget* m_pProgress = nullptr;
  std::list<StACCOUNTSUM*>* m_pRows = nullptr;

private:
  // The status a row that cannot be allocated ends the walk with.
  static constexpr int32_t kStatusNoMemory = -1001;

  bool PrepareRule();
  int Walk(int32_t count, int taxFlag, const StFINDINFO* pFind, const StDATAINFO* pData);
  // Aggregates one record; kStatusNoMemory when its row cannot be allocated, else 0.
  int32_t AggregateRecord(const StKAMOKUSUMINFO& record, int taxFlag, const StFINDINFO* pFind,
                          const StDATAINFO* pData, ClAmount& carried);
  void SubstituteBroughtForward(const ClAmount& carried);
  void Step(int from, int to);

  ClRuleKamoku* m_pRule = nullptr;
  ClSaveKessansho* m_pSave = nullptr;
};

// Whether a period starting with fiscal index start begins with the data set's bookkeeping:
// with an introduction month, any start up to it; without one, the first month.
bool StartsAtBeginning(int16_t start, int16_t introMonth);
