#pragma once
// Waiting in a host thread: the export program sends messages to the host window (WM_ENABLE,
// activation), and a host that stops pumping while it waits would stall the program.
#include <windows.h>

#include <functional>

class ClMessagePump {
public:
  // Default poll interval of every wait, in milliseconds.
  static constexpr DWORD kPollMs = 20;

  // Handles every message queued for or sent to this thread, without blocking.
  static void PumpPending();

  // Pumps and checks `condition` every `intervalMs` until it holds or `timeoutMs` passed.
  // Returns whether it held; it is checked once more at the deadline.
  static bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs,
                        DWORD intervalMs = kPollMs);
};
