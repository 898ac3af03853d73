#include "run/SelectedDataSet.h"

#include "run/CurrentUser.h"

#include <cstring>

#include "platform/ClDataMgr.h"
#include "platform/ClSetData.h"
#include "platform/ClSetShohizei.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"

int FindDataInfoByNumber(ClSetData* pSetData, int32_t dataNo, StDATAINFO* pInfo) {
  std::memset(pInfo, 0, sizeof(*pInfo));
  if (pSetData == nullptr) return 0;
  int32_t cursor = 0;
  pSetData->GetDatCursor(&cursor);
  pSetData->ReadyDat(cursor, 0);
  int found = 0;
  StDATAINFO record;
  std::memset(&record, 0, sizeof(record));
  while (pSetData->WalkDat(&record, cursor) == 0) {
    if (record.lDataNo == dataNo) {
      std::memcpy(pInfo, &record, sizeof(record));
      found = 1;
      break;
    }
  }
  pSetData->ReleaseDatCursor(cursor);
  return found;
}

int ReadSelectedDataInfo(ClSetData** ppSetData, StDATAINFO* pInfo) {
  if (*ppSetData == nullptr) {
    *ppSetData = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1));
  }
  return FindDataInfoByNumber(*ppSetData, ReadCurrentUser().selectNo2, pInfo);
}

int ReadShohizeiInfo(StSHOHIZEIINFO* pOut, const char* pszDataID) {
  auto* pShohizei = static_cast<ClSetShohizei*>(ClDataMgr::Inst()->GetSetObject(kSetKindShohizei, 1));
  if (pShohizei == nullptr) return 0;
  pShohizei->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
  pShohizei->SetCurDataID(pszDataID);
  StSHOHIZEIINFO record;
  std::memset(&record, 0, sizeof(record));
  if (pShohizei->Get(&record) != 0) return 0;
  std::memcpy(pOut, &record, sizeof(record));
  return 1;
}
