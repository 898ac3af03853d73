/*
 * Stores an error code and its text, with null read as empty, in the shared model, and traces the
 * call.
 */
#include "platform/ClMsgMgr.h"

#include <string>

#include "ClStandinModel.h"

void ClMsgMgr::SetLastError(int32_t code, const char* pszText, int32_t option) {
  ClStandinModel& model = ClStandinModel::Instance();
  model.StoreLastError(code, pszText == nullptr ? std::string() : std::string(pszText));
  model.Trace("SetLastError " + std::to_string(code) + " " + std::to_string(option));
}
