#pragma once
// The host side of the handshake: a hidden window of our own whose handle the export program
// gets on its command line, which it disables while it works and to which it posts its result.
#include "ClIconProbe.h"
#include "ClPathGuard.h"

#include <windows.h>

#include <optional>
#include <string>

// What the program posted: wParam carries the function number, lParam the result code.
struct StHostResult {
  WPARAM rawFunction = 0;  // as posted, a negative function number sign-extended
  int function = 0;
  LPARAM code = 0;         // 0 exported, 1 cancelled, 2 failed
};

enum class EnWaitOutcome { Result, ExitedWithoutResult, Timeout };

class ClHostSession {
public:
  static constexpr UINT kDefaultMessage = WM_APP + 1;

  explicit ClHostSession(UINT message = kDefaultMessage);
  // Terminates a child that is still running.
  ~ClHostSession();
  ClHostSession(const ClHostSession&) = delete;
  ClHostSession& operator=(const ClHostSession&) = delete;

  HWND HostWindow() const { return m_window; }
  UINT Message() const { return m_message; }

  // "hwnd,msg,function,path"; without a path the last field stays empty ("hwnd,msg,function,").
  std::wstring Handshake(int function, const std::optional<std::wstring>& path) const;

  // Starts `program` with the command line `"program" arguments` (just `"program"` when
  // `arguments` is empty) in `workingDirectory` (empty: ours). False when it could not start;
  // LastError() tells why. One child per session. Under Wine the icon probe is hooked into
  // the child's main thread before it runs, and the path guard is injected (see ClPathGuard).
  bool Launch(const std::wstring& program, const std::wstring& arguments,
              const std::wstring& workingDirectory = std::wstring());
  DWORD LastError() const { return m_lastError; }
  // Where the path guard of the next launch logs (default: pathguard\ beside our executable).
  void SetPathGuardFolder(const std::wstring& folder) { m_pathGuard = ClPathGuard(folder); }
  // Whether the guard was injected into the child of the last launch.
  bool PathGuarded() const { return m_pathGuarded; }

  HANDLE Process() const { return m_process; }
  DWORD ProcessId() const { return m_processId; }

  // Pumps until the result message came, the child ended without one (messages that were
  // already queued still count), or `timeoutMs` passed.
  EnWaitOutcome WaitForResult(DWORD timeoutMs);
  // Pumps until the child ended. True when it did.
  bool WaitForExit(DWORD timeoutMs);
  bool HasExited() const;
  // Exit code of an ended child; nullopt while it runs or when none was started.
  std::optional<DWORD> ExitCode() const;
  // Ends the child at once (the deadline case) and waits up to `timeoutMs` until it is gone.
  bool Terminate(UINT exitCode = 1, DWORD timeoutMs = 10000);

  const std::optional<StHostResult>& Result() const { return m_result; }
  // How many result messages came; a program posts exactly one.
  int ResultCount() const { return m_resultCount; }
  // Whether the host window was disabled at some moment since the launch.
  bool WasHostDisabled() const { return m_wasDisabled; }
  bool IsHostEnabled() const { return IsWindowEnabled(m_window) != FALSE; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void NoteEnabledState();

  UINT m_message;
  HWND m_window = nullptr;
  ClIconProbe m_iconProbe;
  ClPathGuard m_pathGuard;
  bool m_pathGuarded = false;
  HANDLE m_process = nullptr;
  DWORD m_processId = 0;
  DWORD m_lastError = 0;
  std::optional<StHostResult> m_result;
  int m_resultCount = 0;
  bool m_wasDisabled = false;
};
