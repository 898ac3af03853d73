#pragma once
#include <cstdint>

#include "ClSysEnvMgr.h"
#include "WindowHandle.h"

// The link to the running accounting application.
class ClAccConnect {
public:
  static ClAccConnect* Inst();

  const char* m_pszTitle = nullptr;  // title of the linking program
  HWND m_hOwnerWnd = nullptr;        // owner of the library's windows

  int32_t SetAppType(ClSysEnvMgr::_AppType appType);
  int32_t SetUseDataType(int32_t useDataType);
  // 0 when the accounting application is ready.
  int32_t Initiate();
  // 0 = linked to the selected data; 1 = the user declined; other = failure.
  int32_t ExpSysLink();
  // Shows a message; the token ES_APRPACKAGENAME in the text names the installed package.
  int32_t DispMsg(HWND hOwner, const char* pszText, const char* pszCaption, uint32_t style);
  int32_t LogOut();
  int32_t Terminate();
  int32_t Release();
};
