#pragma once
#include <cstdint>

// The accounting application's message library. Only the libraries themselves call it.
class ClMsgMgr {
public:
  static void SetLastError(int32_t code, const char* pszText, int32_t option);
};
