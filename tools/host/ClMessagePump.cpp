#include "ClMessagePump.h"

#include <algorithm>

void ClMessagePump::PumpPending()
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to consume: whoever runs the outer loop must still see it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool ClMessagePump::WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs,
                              DWORD intervalMs)
{
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    PumpPending();
    if (condition()) {
      return true;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      return false;
    }
    const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(intervalMs, deadline - now));
    // Wakes early when a message arrives, so a posted result is seen without delay.
    MsgWaitForMultipleObjectsEx(0, nullptr, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}
