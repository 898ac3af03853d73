#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "aggregate/NoteSettings.h"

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

  // Saved statement data of the selected data set, one fresh saved-statement object per read.
  // 1 and a zero-terminated text in *ppBuffer, which the caller releases with
  // ReleaseSaveData; 0 and a null buffer when the library delivered nothing.
  int ReadSaveData(int16_t sKind, unsigned char** ppBuffer, int32_t* plLength);
  static void ReleaseSaveData(unsigned char* pBuffer);
  // 1 when the notes settings say the notes were entered.
  int IsInputMode();
  // 1 when the statement settings ask for the notes.
  int IsNoteOn();
  // Fills the display flags of the notes sections from the notes settings; without settings
  // the flags stay as they are.
  void GetNoteDisp(signed char (&disp)[kNoteDispCount]);
  // The saved notes text, empty when there is none. Always 1.
  int GetNoteText(std::string& text);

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
  // The whole saved text of the kind; false when the library delivered nothing.
  bool ReadSaveText(int16_t sKind, std::string& text);

  ClRuleKamoku* m_pRule = nullptr;
  ClSaveKessansho* m_pSave = nullptr;
};

// Whether a period starting with fiscal index start begins with the data set's bookkeeping:
// with an introduction month, any start up to it; without one, the first month.
bool StartsAtBeginning(int16_t start, int16_t introMonth);
