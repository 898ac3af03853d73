/*
 * Asks the data manager's data-set object for the selection and returns its identifier. strnlen
 * stops at the first zero byte or at the field's full size, so the copy never leaves szDataID.
 */
#include "aggregate/SelectedDataBinding.h"

#include <cstring>

#include "platform/ClSetData.h"
#include "platform/StDATAINFO.h"

std::string SelectedDataID() {
  StDATAINFO selected;
  std::memset(&selected, 0, sizeof(selected));
  auto* setData = static_cast<ClSetData*>(ClDataMgr::Inst()->GetSetObject(kSetKindData, 1));
  // Not examined: without a selection the identifier stays empty.
  if (setData != nullptr) setData->GetSelectedInfo(&selected);
  return std::string(selected.szDataID, strnlen(selected.szDataID, sizeof(selected.szDataID)));
}
