// A program that a host starts like an edition program: it disables the host's window, arms the
// crash notice and then faults inside a dialog's window procedure. BEL_CRASH_WHERE says where:
//   init     while the dialog is made (WM_INITDIALOG, called back by the system from CreateDialog)
//   command  in a command that the dialog's own message loop dispatches
#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/ClHostCrashNotice.h"
#include "dialogs/ClProgressDlg.h"
#include "framework/ClDialog.h"
#include "framework/ClWinApp.h"
#include "run/HostCommandLine.h"
#include "text/Cp932Convert.h"

namespace {

constexpr LPARAM kResultFailed = 2;
constexpr WORD kCrashCommand = 0x7F00;

// A write through a null pointer that the compiler cannot see: a real access violation.
int* volatile g_nowhere = nullptr;

void Fault() { *g_nowhere = 1; }

class ClCrashingDlg : public ClDialog {
public:
  ClCrashingDlg(HWND hParent, bool atInit) : ClDialog(ClProgressDlg::IDD, hParent), m_bAtInit(atInit) {}

protected:
  BOOL OnInitDialog() override {
    if (m_bAtInit) Fault();
    PostMessage(WM_COMMAND, kCrashCommand, 0);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kCrashCommand) Fault();
    return ClDialog::OnCommand(wParam, lParam);
  }

private:
  bool m_bAtInit;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HostHandshake handshake;
  const std::string tail = cp932::FromUtf16ForDisplay(ClWinApp::CommandLineTail(GetCommandLineW()));
  if (!ParseHostCommandLine(tail, handshake)) return 1;
  const HWND host = reinterpret_cast<HWND>(static_cast<uintptr_t>(handshake.hostWnd));
  EnableWindow(host, FALSE);
  const ClHostCrashNotice::Arming crashNotice(host, handshake.hostMsg, handshake.functionNo, kResultFailed);

  const char* where = std::getenv("BEL_CRASH_WHERE");
  ClCrashingDlg dialog(host, where != nullptr && std::string(where) == "init");
  dialog.DoModal();
  return 0;  // never reached: the dialog faults
}
