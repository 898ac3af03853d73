#pragma once
#include <cstdint>

#include "ClSetBase.h"

struct StDATAINFO;

// The list of data sets (set-object kind 5).
class ClSetData : public ClSetBase {
public:
  ClSetData();
  ~ClSetData() override;

  int32_t GetDatCursor(int32_t* pCursor);
  int32_t ReadyDat(int32_t cursor, int32_t option);
  // 0 and the next data set's record while there is one.
  int32_t WalkDat(StDATAINFO* pInfo, int32_t cursor);
  int32_t ReleaseDatCursor(int32_t cursor);
  // The record of the data set selected in the accounting application.
  int32_t GetSelectedInfo(StDATAINFO* pInfo);
};
