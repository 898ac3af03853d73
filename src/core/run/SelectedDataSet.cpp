/*
 * Looks up data-set records through the accounting library's set objects, which the data manager
 * singleton hands out. Finding the selected data set walks a data cursor over every record and
 * matches on the data number. Reading consumption-tax settings binds the tax set object to the
 * manager's set manager and picks the data ID before each Get. Callers that keep the data-set
 * object pass a pointer to it, so the lookup is fetched once and reused.
 */
#include "run/SelectedDataSet.h"

#include "run/CurrentUser.h"

#include <cstring>

#include "platform/ClDataMgr.h"
#include "platform/ClSetData.h"
#include "platform/ClSetShohizei.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"

bool FindDataInfoByNumber(ClSetData* pSetData, int32_t dataNo, StDATAINFO* pInfo) {
  // Zeroing happens before the null check, so a caller always gets a zeroed record on failure.
  std::memset(pInfo, 0, sizeof(*pInfo));
  if (pSetData == nullptr) return false;
  int32_t cursor = 0;
  // The cursor calls' answers are not examined: a walk that cannot start finds nothing.
  pSetData->GetDatCursor(&cursor);
  // The cursor must be readied before WalkDat, which answers 0 for each record it yields and
  // nonzero at the end.
  pSetData->ReadyDat(cursor, 0);
  bool found = false;
  StDATAINFO record;
  std::memset(&record, 0, sizeof(record));
  while (pSetData->WalkDat(&record, cursor) == 0) {
    if (record.lDataNo == dataNo) {
      std::memcpy(pInfo, &record, sizeof(record));
      found = true;
      // Stopping at the first match means a duplicate data number yields its earliest record.
      break;
    }
  }
  // Released on both the found and not-found paths, because the break leaves the loop but not the
  // function.
  pSetData->ReleaseDatCursor(cursor);
  return found;
}

bool ReadSelectedDataInfo(ClSetData** ppSetData, StDATAINFO* pInfo) {
  // Fetched lazily and cached through the caller's pointer; if the manager returns null, the
  // lookup fails with a zeroed record and the next call tries again.
  if (*ppSetData == nullptr) {
    *ppSetData = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1));
  }
  return FindDataInfoByNumber(*ppSetData, ReadCurrentUser().selectNo2, pInfo);
}

bool ReadShohizeiInfo(StSHOHIZEIINFO* pOut, const char* pszDataID) {
  auto* pShohizei = static_cast<ClSetShohizei*>(ClDataMgr::Inst()->GetSetObject(kSetKindShohizei, 1));
  if (pShohizei == nullptr) return false;
  // Not examined: an object that is not bound answers Get with an error.
  pShohizei->AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
  pShohizei->SetCurDataID(pszDataID);
  // Reads into a local record so that a failed Get leaves the caller's record untouched.
  StSHOHIZEIINFO record;
  std::memset(&record, 0, sizeof(record));
  if (pShohizei->Get(&record) != 0) return false;
  std::memcpy(pOut, &record, sizeof(record));
  return true;
}
