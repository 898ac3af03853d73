#include "app/ClHostCrashNotice.h"

#include <exception>

namespace {

// The exit code of a process that ended in std::terminate, as abort() reports it.
constexpr UINT kTerminatedExitCode = 3;

// Written once by Arm before any handler can run; read by the handlers.
HWND s_hHostWnd = nullptr;
UINT s_nHostMsg = 0;
WPARAM s_wFunctionNo = 0;
LPARAM s_lFailedResult = 0;
// 1 while the host still waits for a result that only a handler could post.
volatile LONG s_lArmed = 0;

}  // namespace

void ClHostCrashNotice::Arm(HWND hHostWnd, UINT nHostMsg, int16_t functionNo, LPARAM failedResult) {
  s_hHostWnd = hHostWnd;
  s_nHostMsg = nHostMsg;
  // The function number goes out sign-extended, as at the run's own exit.
  s_wFunctionNo = static_cast<WPARAM>(static_cast<intptr_t>(functionNo));
  s_lFailedResult = failedResult;
  InterlockedExchange(&s_lArmed, 1);
  SetUnhandledExceptionFilter(&ClHostCrashNotice::OnUnhandledException);
  std::set_terminate(&ClHostCrashNotice::OnTerminate);
}

void ClHostCrashNotice::Disarm() { InterlockedExchange(&s_lArmed, 0); }

void ClHostCrashNotice::TellHost() noexcept {
  if (InterlockedExchange(&s_lArmed, 0) != 1) return;
  EnableWindow(s_hHostWnd, TRUE);
  PostMessageW(s_hHostWnd, s_nHostMsg, s_wFunctionNo, s_lFailedResult);
}

LONG WINAPI ClHostCrashNotice::OnUnhandledException(EXCEPTION_POINTERS*) noexcept {
  TellHost();
  // End the process here, without the system's crash report.
  return EXCEPTION_EXECUTE_HANDLER;
}

void ClHostCrashNotice::OnTerminate() noexcept {
  TellHost();
  TerminateProcess(GetCurrentProcess(), kTerminatedExitCode);
  // TerminateProcess on the own process does not return; this only satisfies [[noreturn]].
  for (;;) Sleep(INFINITE);
}
