/*
 * Answers the user calls of the accounting application from the loaded standin.json. Each call
 * writes its trace line first. It then answers kAnswerNotLoaded when there is no content, checks
 * its pointers, and copies values from ClStandinContent into the caller's buffers.
 */
#include "platform/ClSysUser.h"

#include <cstring>
#include <string>

#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClStandinTrace.h"
#include "StandinAnswer.h"
#include "text/Cp932.h"

int32_t ClSysUser::GetCurUserID(char* pszUserID) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.Trace("GetCurUserID");
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  if (pszUserID == nullptr) return standin::kAnswerBadArgument;
  // Cut to one byte less than kUserIdBytes, so the copy together with its terminating zero takes
  // at most kUserIdBytes bytes.
  const std::string id = cp932::CutAtCharBoundary(content->currentUser, kUserIdBytes - 1);
  std::memcpy(pszUserID, id.c_str(), id.size() + 1);
  return standin::kAnswerOk;
}

int32_t ClSysUser::GetSelectedNo(const char* pszUserID, int32_t* plSelectNo1, int32_t* plSelectNo2) {
  ClStandinModel& model = ClStandinModel::Instance();
  // The id is read before the null check so the trace line is written even for a null id, which
  // FromField turns into an empty string.
  const std::string id = ClStandinText::FromField(pszUserID, kUserIdBytes);
  model.Trace("GetSelectedNo " + ClStandinTrace::Cp932Word(id));
  const ClStandinContent* content = model.Content();
  if (content == nullptr) return standin::kAnswerNotLoaded;
  if (pszUserID == nullptr) return standin::kAnswerBadArgument;
  const ClStandinContent::User* user = content->FindUser(id);
  if (user == nullptr) return standin::kAnswerNotFound;
  if (plSelectNo1 != nullptr) *plSelectNo1 = user->selectNo1;
  if (plSelectNo2 != nullptr) *plSelectNo2 = user->selectNo2;
  return standin::kAnswerOk;
}
