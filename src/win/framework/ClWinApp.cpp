/*
 * Registers the single application object in a file-level pointer and runs it. Run records the
 * instance handle, registers the progress and standard common controls, and stores the
 * command-line tail as code page 932. It then calls InitInstance and answers with ExitInstance's
 * result.
 */
#include "framework/ClWinApp.h"

#include <commctrl.h>

#include "text/Cp932Convert.h"

namespace {
ClWinApp* g_pApp = nullptr;
}

ClWinApp::ClWinApp() { g_pApp = this; }

ClWinApp::~ClWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

ClWinApp* ClWinApp::GetApp() { return g_pApp; }

// For `"C:\a b\p.exe"  -x` the quoted name is skipped through its closing quote, and the blanks
// after it too, leaving `-x`.
std::wstring ClWinApp::CommandLineTail(const wchar_t* commandLine) {
  if (commandLine == nullptr) return std::wstring();
  const wchar_t* p = commandLine;
  if (*p == L'"') {
    ++p;
    while (*p != L'\0' && *p != L'"') ++p;
    if (*p == L'"') ++p;
  } else {
    while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return std::wstring(p);
}

int ClWinApp::Run(HINSTANCE hInstance) {
  m_hInstance = hInstance;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // A host's path that code page 932 cannot hold keeps a '?' there, which the path checks refuse.
  m_strCmdLine = cp932::FromUtf16ForDisplay(CommandLineTail(GetCommandLineW()));
  InitInstance();
  return ExitInstance();
}

BOOL ClWinApp::InitInstance() { return TRUE; }

int ClWinApp::ExitInstance() { return 0; }
