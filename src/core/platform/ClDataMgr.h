#pragma once
#include <cstdint>

class ClSetBase;
class ClSetMgr;
class ClSysUser;

// Kinds of set objects the export asks the data manager for.
constexpr int32_t kSetKindShohizei = 4;
constexpr int32_t kSetKindData = 5;

// The accounting libraries' data manager.
class ClDataMgr {
public:
  static ClDataMgr* Inst();

  // A set object of the given kind; it stays the data manager's property.
  ClSetBase* GetSetObject(int32_t kind, int32_t option);
  ClSetMgr* GetSetMgr();
  ClSysUser* GetSysUserObject();
};
