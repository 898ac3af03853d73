#include "run/CurrentUser.h"

#include <cstring>

#include "platform/ClDataMgr.h"
#include "platform/ClSysUser.h"

CurrentUser ReadCurrentUser() {
  CurrentUser user;
  ClSysUser* pUser = ClDataMgr::Inst()->GetSysUserObject();
  if (pUser == nullptr) return user;
  char userId[ClSysUser::kUserIdBytes] = {};
  // Not examined: what the library does not fill stays empty and zero.
  pUser->GetCurUserID(userId);
  pUser->GetSelectedNo(userId, &user.selectNo1, &user.selectNo2);
  user.userId.assign(userId, strnlen(userId, sizeof(userId)));
  return user;
}
