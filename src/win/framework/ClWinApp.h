#pragma once
#include <windows.h>

#include <string>

// The application object: the program's one instance, created with static storage. Run calls
// InitInstance, inside which the whole work happens; the program has no main window, so
// ExitInstance follows at once whatever InitInstance answered.
class ClWinApp {
public:
  ClWinApp();
  virtual ~ClWinApp();
  ClWinApp(const ClWinApp&) = delete;
  ClWinApp& operator=(const ClWinApp&) = delete;

  static ClWinApp* GetApp();
  int Run(HINSTANCE hInstance);

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  HINSTANCE m_hInstance = nullptr;
  std::string m_strCmdLine;  // the command line after the program name, code page 932

  // The command-line text after the program name, as the C runtime hands it to WinMain.
  static std::wstring CommandLineTail(const wchar_t* commandLine);
};
