#pragma once
#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "framework/ClWinApp.h"
#include "framework/ClWnd.h"

class ClSetData;
struct StACCOUNTSUM;
struct StDATAINFO;
struct StFINDINFO;
struct StSHOHIZEIINFO;

// Result codes posted to a host.
constexpr int32_t kResultExported = 0;
constexpr int32_t kResultCancelled = 1;
constexpr int32_t kResultFailed = 2;

// The program's application object. One start is one export: the whole run, from connecting to
// the accounting application to the final message, happens in InitInstance; ExitInstance frees
// the rows, disconnects and gives a host its window back with the result.
class ClExportApp : public ClWinApp {
public:
  ClExportApp();
  ~ClExportApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  int ParseHostCommandLine(const std::string& commandLine);
  int CheckProgramLevel(BOOL show);
  int GetSelectedDataInfo(StDATAINFO* pInfo);
  int GetShohizeiInfo(StSHOHIZEIINFO* pInfo, const char* pszDataID);
  void BuildFindInfo(StFINDINFO* pFind, const StDATAINFO* pData, int16_t start, int16_t end);
  // Replaces the notes lines with the saved notes text, decoded and split at CR LF.
  void SetNoteLines(const std::string& text);

  int32_t m_bHostLaunched = 0;
  HWND m_hHostWnd = nullptr;
  uint32_t m_nHostMsg = 0;
  int16_t m_sFunctionNo;
  std::string m_strHostPath;
  ClWnd* m_pHostWnd = nullptr;
  int32_t m_nResult = kResultExported;
  std::list<StACCOUNTSUM*> m_listAccountSum;
  ClSetData* m_pSetData = nullptr;
  std::vector<std::string> m_arrNoteLines;

private:
  BOOL Run();
  ClWnd m_hostWindow;  // the wrapper m_pHostWnd points to; never owns the host's window
};
