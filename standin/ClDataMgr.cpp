/*
 * Hands out the data manager's helper objects, each heap-allocated once in a function-local static
 * and never freed. GetSetObject picks the ClSetData or ClSetShohizei object by kind and answers
 * null for any other kind. GetSetObject, GetSetMgr and GetSysUserObject record each call in the
 * shared model's trace.
 */
#include "platform/ClDataMgr.h"

#include <string>

#include "ClSetMgr.h"
#include "ClStandinModel.h"
#include "platform/ClSetData.h"
#include "platform/ClSetShohizei.h"
#include "platform/ClSysUser.h"

namespace {

// The data manager's objects are never destroyed, like the libraries' own: the program may still
// reach them from its static destructors.
ClSetData& TheSetData() {
  // The function-local static is initialised once, even with concurrent first calls, so every
  // caller gets the same address.
  static ClSetData* const setData = new ClSetData();
  return *setData;
}

ClSetShohizei& TheSetShohizei() {
  static ClSetShohizei* const setShohizei = new ClSetShohizei();
  return *setShohizei;
}

}  // namespace

ClDataMgr* ClDataMgr::Inst() {
  static ClDataMgr* const dataMgr = new ClDataMgr();
  return dataMgr;
}

// The option argument is only traced and does not affect which object comes back.
ClSetBase* ClDataMgr::GetSetObject(int32_t kind, int32_t option) {
  ClStandinModel::Instance().Trace("GetSetObject " + std::to_string(kind) + " " + std::to_string(option));
  switch (kind) {
    case kSetKindData: return &TheSetData();
    case kSetKindShohizei: return &TheSetShohizei();
    default: return nullptr;
  }
}

// The first call constructs the object before tracing; later calls only trace.
ClSetMgr* ClDataMgr::GetSetMgr() {
  static ClSetMgr* const setMgr = new ClSetMgr();
  ClStandinModel::Instance().Trace("GetSetMgr");
  return setMgr;
}

ClSysUser* ClDataMgr::GetSysUserObject() {
  static ClSysUser* const sysUser = new ClSysUser();
  ClStandinModel::Instance().Trace("GetSysUserObject");
  return sysUser;
}
