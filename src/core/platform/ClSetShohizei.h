#pragma once
#include <cstdint>

#include "ClSetBase.h"

struct StSHOHIZEIINFO;

// Consumption-tax settings of one data set (set-object kind 4).
class ClSetShohizei : public ClSetBase {
public:
  ClSetShohizei();
  ~ClSetShohizei() override;

  int32_t AttachSetMgr(ClSetMgr* pSetMgr);
  int32_t SetCurDataID(const char* pszDataID);
  // 0 when the settings were read into the record.
  int32_t Get(StSHOHIZEIINFO* pInfo);

private:
  char m_szDataID[16];
};
