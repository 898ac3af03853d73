#pragma once
#include <cstdint>

#include "platform/ClSysEnvMgr.h"
#include "platform/WindowHandle.h"

class ClAccConnect;

// The run's connection to the accounting application: started when the session is made, and
// logged out, terminated and released when it goes, whether it connected or not.
class ClLibrarySession {
public:
  ClLibrarySession(const char* title, ClSysEnvMgr::_AppType appType);
  ~ClLibrarySession();
  ClLibrarySession(const ClLibrarySession&) = delete;
  ClLibrarySession& operator=(const ClLibrarySession&) = delete;

  // The accounting application was ready.
  bool IsConnected() const { return m_connected; }
  // The library's own windows belong to this window from now on (a host's).
  void SetOwnerWindow(HWND hOwner);
  // 0 = linked to the selected data; 1 = the user declined; other = failure.
  int32_t Link();

private:
  ClAccConnect* m_link;
  bool m_connected = false;
};
