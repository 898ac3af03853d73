#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/ClWinApp.h"
#include "framework/ClWnd.h"

class ClSetData;
struct StDATAINFO;
struct StSHOHIZEIINFO;

// Result codes posted to a host.
constexpr int32_t kResultExported = 0;
constexpr int32_t kResultCancelled = 1;
constexpr int32_t kResultFailed = 2;

// The program's application object. One start is one export: the whole run, from connecting to
// the accounting application to the final message, happens in InitInstance, which wires the
// windows to the export job in the run's order as a sequence of scoped steps; leaving it
// disconnects and gives a host its window back, and ExitInstance posts a host the result.
class ClExportApp : public ClWinApp {
public:
  ClExportApp();
  ~ClExportApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // 1 for a complete handshake, 0 for none, as the handshake defines; everything else answers bool.
  int ParseHostCommandLine(const std::string& commandLine);
  [[nodiscard]] bool CheckProgramLevel();
  [[nodiscard]] bool GetSelectedDataInfo(StDATAINFO* pInfo);
  [[nodiscard]] bool GetShohizeiInfo(StSHOHIZEIINFO* pInfo, const char* pszDataID);

  BOOL m_bHostLaunched = FALSE;  // TRUE once a complete handshake was read
  HWND m_hHostWnd = nullptr;
  uint32_t m_nHostMsg = 0;
  int16_t m_sFunctionNo;
  std::string m_strHostPath;
  ClWnd* m_pHostWnd = nullptr;
  int32_t m_nResult = kResultExported;
  ClSetData* m_pSetData = nullptr;

private:
  [[nodiscard]] bool Run();
  ClWnd m_hostWindow;  // the wrapper m_pHostWnd points to; never owns the host's window
};
