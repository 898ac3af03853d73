#include "ClHostSession.h"

#include "ClMessagePump.h"
#include "SuspendedProcess.h"

#include <vector>

namespace {

const wchar_t kWindowClass[] = L"BelHostSessionWindow";

void RegisterHostClass(WNDPROC proc)
{
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // Registered once per process; a second registration fails harmlessly.
  RegisterClassExW(&wc);
}

}  // namespace

ClHostSession::ClHostSession(UINT message) : m_message(message)
{
  RegisterHostClass(&ClHostSession::WindowProc);
  // A real top-level window, never shown: a message-only window could not be disabled or
  // brought to the foreground, which is what the program does to its host.
  m_window = CreateWindowExW(0, kWindowClass, L"BelHost", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                             this);
}

ClHostSession::~ClHostSession()
{
  if (m_process != nullptr) {
    if (!HasExited()) {
      Terminate();
    }
    CloseHandle(m_process);
  }
  if (m_window != nullptr) {
    DestroyWindow(m_window);
  }
}

std::wstring ClHostSession::Handshake(int function, const std::optional<std::wstring>& path) const
{
  // Decimal handle: the program reads it back with a plain number conversion.
  std::wstring text = std::to_wstring(reinterpret_cast<UINT_PTR>(m_window)) + L"," +
                      std::to_wstring(m_message) + L"," + std::to_wstring(function) + L",";
  if (path) {
    text += *path;
  }
  return text;
}

bool ClHostSession::Launch(const std::wstring& program, const std::wstring& arguments,
                           const std::wstring& workingDirectory)
{
  if (m_process != nullptr || m_window == nullptr) {
    m_lastError = ERROR_INVALID_STATE;
    return false;
  }
  // The program name leads the command line, as the runtime skips it when it hands the rest
  // to WinMain; the handshake is not quoted, so a path with spaces arrives unchanged.
  std::wstring line = L"\"" + program + L"\"";
  if (!arguments.empty()) {
    line += L" " + arguments;
  }
  PROCESS_INFORMATION pi = {};
  m_wasDisabled = false;
  m_result.reset();
  m_resultCount = 0;
  m_pathGuarded = false;
  const bool guard = m_pathGuard.Available();
  std::vector<wchar_t> environment;
  if (guard) {
    environment = m_pathGuard.ChildEnvironment();
  }
  // Suspended, so that the probe and the guard are in place before the program can do
  // anything.
  DWORD error = 0;
  if (!CreateSuspendedProcess(program, line, workingDirectory, guard ? environment.data() : nullptr, pi, error)) {
    m_lastError = error;
    return false;
  }
  if (ClIconProbe::Needed()) {
    m_iconProbe.Attach(pi.dwThreadId);
  }
  // Without the guard the program still runs; the checks of its logs then fail for lack of
  // them.
  m_pathGuarded = guard && m_pathGuard.Inject(pi.hProcess, pi.hThread);
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  m_process = pi.hProcess;
  m_processId = pi.dwProcessId;
  m_lastError = 0;
  return true;
}

EnWaitOutcome ClHostSession::WaitForResult(DWORD timeoutMs)
{
  bool exited = false;
  ClMessagePump::WaitUntil(
      [&] {
        NoteEnabledState();
        if (m_result) {
          return true;
        }
        // Decided one round late: the pump of the next round still delivers a result that
        // was posted just before the exit.
        if (exited) {
          return true;
        }
        exited = HasExited();
        return false;
      },
      timeoutMs);
  if (m_result) {
    return EnWaitOutcome::Result;
  }
  if (exited) {
    ClMessagePump::PumpPending();
    return m_result ? EnWaitOutcome::Result : EnWaitOutcome::ExitedWithoutResult;
  }
  return EnWaitOutcome::Timeout;
}

bool ClHostSession::WaitForExit(DWORD timeoutMs)
{
  const bool exited = ClMessagePump::WaitUntil(
      [&] {
        NoteEnabledState();
        return HasExited();
      },
      timeoutMs);
  ClMessagePump::PumpPending();
  return exited;
}

bool ClHostSession::HasExited() const
{
  return m_process != nullptr && WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0;
}

std::optional<DWORD> ClHostSession::ExitCode() const
{
  DWORD code = 0;
  if (!HasExited() || !GetExitCodeProcess(m_process, &code)) {
    return std::nullopt;
  }
  return code;
}

bool ClHostSession::Terminate(UINT exitCode, DWORD timeoutMs)
{
  if (m_process == nullptr) {
    return false;
  }
  TerminateProcess(m_process, exitCode);
  // Termination is asynchronous; pump meanwhile in case the child was in a send to us.
  return WaitForExit(timeoutMs);
}

void ClHostSession::NoteEnabledState()
{
  if (m_window != nullptr && !IsWindowEnabled(m_window)) {
    m_wasDisabled = true;
  }
}

LRESULT CALLBACK ClHostSession::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam)
{
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ClHostSession*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if (message == WM_ENABLE && wParam == FALSE) {
      // Seen even when the program enables us again before our next poll.
      self->m_wasDisabled = true;
    }
    if (message == self->m_message) {
      ++self->m_resultCount;
      if (!self->m_result) {
        StHostResult result;
        result.rawFunction = wParam;
        result.function = static_cast<int>(static_cast<INT_PTR>(wParam));
        result.code = lParam;
        self->m_result = result;
      }
      return 0;
    }
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
