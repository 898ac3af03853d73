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
// The program's own image, where every fault is a crash of the run (the stand-in for the
// accounting libraries is linked into it too).
ULONG_PTR s_uImageStart = 0;
ULONG_PTR s_uImageEnd = 0;
PVOID s_pFaultHandler = nullptr;
// What was in place before arming, put back when disarmed.
LPTOP_LEVEL_EXCEPTION_FILTER s_pPreviousFilter = nullptr;
std::terminate_handler s_previousTerminate = nullptr;
// Called before the handlers that the program or the system set up.
constexpr ULONG kCallFirst = 1;

// Processor faults: never raised on purpose by the program's code.
bool IsFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return true;
    default:
      return false;
  }
}

void FindImage() {
  const auto base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  s_uImageStart = reinterpret_cast<ULONG_PTR>(base);
  s_uImageEnd = s_uImageStart + nt->OptionalHeader.SizeOfImage;
}

}  // namespace

void ClHostCrashNotice::Arm(HWND hHostWnd, UINT nHostMsg, int16_t functionNo, LPARAM failedResult) {
  s_hHostWnd = hHostWnd;
  s_nHostMsg = nHostMsg;
  // The function number goes out sign-extended, as at the run's own exit.
  s_wFunctionNo = static_cast<WPARAM>(static_cast<intptr_t>(functionNo));
  s_lFailedResult = failedResult;
  FindImage();
  InterlockedExchange(&s_lArmed, 1);
  s_pPreviousFilter = SetUnhandledExceptionFilter(&ClHostCrashNotice::OnUnhandledException);
  if (s_pFaultHandler == nullptr) s_pFaultHandler = AddVectoredExceptionHandler(kCallFirst, &ClHostCrashNotice::OnFault);
  s_previousTerminate = std::set_terminate(&ClHostCrashNotice::OnTerminate);
}

void ClHostCrashNotice::Disarm() {
  InterlockedExchange(&s_lArmed, 0);
  if (s_pFaultHandler != nullptr) {
    RemoveVectoredExceptionHandler(s_pFaultHandler);
    s_pFaultHandler = nullptr;
  }
  SetUnhandledExceptionFilter(s_pPreviousFilter);
  std::set_terminate(s_previousTerminate);
}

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

LONG WINAPI ClHostCrashNotice::OnFault(EXCEPTION_POINTERS* pException) noexcept {
  const EXCEPTION_RECORD* record = pException->ExceptionRecord;
  const auto address = reinterpret_cast<ULONG_PTR>(record->ExceptionAddress);
  if (s_lArmed != 1 || !IsFault(record->ExceptionCode) || address < s_uImageStart || address >= s_uImageEnd) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  TellHost();
  // Ends the process as the unhandled-exception filter would, with the fault's code.
  TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
  return EXCEPTION_CONTINUE_SEARCH;
}

void ClHostCrashNotice::OnTerminate() noexcept {
  TellHost();
  TerminateProcess(GetCurrentProcess(), kTerminatedExitCode);
  // TerminateProcess on the own process does not return; this only satisfies [[noreturn]].
  for (;;) Sleep(INFINITE);
}
