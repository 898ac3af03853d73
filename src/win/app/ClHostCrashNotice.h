#pragma once
#include <windows.h>

#include <cstdint>

// A host that started the run waits, with its window disabled, for the result message. When the
// process dies unexpectedly (an access violation inside a library call, std::terminate) the
// run's exit never comes, so an unhandled-exception filter and a terminate handler give the
// host its window back and post the failure result instead. They do nothing else: no
// allocation and no message box, since the process is already in an unknown state.
// A fault inside a window procedure (a dialog's handler, the progress dialog's painting) may
// never reach the unhandled-exception filter: a 32-bit program on 64-bit Windows has faults in
// callbacks from the system swallowed. So a fault raised by the program's own code is also
// caught first-hand, before any handler of the system's can swallow it, and ends the process.
class ClHostCrashNotice {
public:
  ClHostCrashNotice() = delete;

  // Armed for its lifetime: the run holds one while a host waits for it.
  class Arming {
  public:
    Arming(HWND hHostWnd, UINT nHostMsg, int16_t functionNo, LPARAM failedResult) {
      Arm(hHostWnd, nHostMsg, functionNo, failedResult);
    }
    ~Arming() { Disarm(); }
    Arming(const Arming&) = delete;
    Arming& operator=(const Arming&) = delete;
  };

private:
  // Installs the filter and the handlers for this host, message, function number and result.
  static void Arm(HWND hHostWnd, UINT nHostMsg, int16_t functionNo, LPARAM failedResult);
  // The run's own exit tells the host from here on: the handlers are taken away again and what
  // was in place before comes back.
  static void Disarm();

  static LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pException) noexcept;
  // First sight of every exception: a processor fault at an address of the program's own image
  // is a crash of the run, wherever it happened.
  static LONG WINAPI OnFault(EXCEPTION_POINTERS* pException) noexcept;
  [[noreturn]] static void OnTerminate() noexcept;
  // Enables the host window and posts the failure, at most once.
  static void TellHost() noexcept;
};
