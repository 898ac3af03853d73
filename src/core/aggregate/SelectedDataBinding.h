#pragma once
#include <string>

#include "platform/ClDataMgr.h"
#include "platform/ClLinkMgr.h"

// The identifier of the data set the user selected in the accounting application; empty when
// the data manager has no data-set object.
std::string SelectedDataID();

// Binds a library object that reads one data set (the account-sum iterator, the saved
// statement) to the selected data set, in the order the library expects.
template <class Bound>
void BindToSelectedData(Bound& object) {
  // The bindings' answers are not examined: an unbound object answers its first read with an error.
  object.AttachSetMgr(ClDataMgr::Inst()->GetSetMgr());
  object.SetCurDataID(SelectedDataID().c_str());
  object.AttachOptLink(ClLinkMgr::Inst()->GetOptLink());
}
