#pragma once
#include <windows.h>

// Keeps another program's window disabled for its lifetime: a host waits, without input, while
// the run works. When it goes, the window comes back to the foreground and takes input again.
class ClDisabledWindow {
public:
  explicit ClDisabledWindow(HWND hWnd);
  ~ClDisabledWindow();
  ClDisabledWindow(const ClDisabledWindow&) = delete;
  ClDisabledWindow& operator=(const ClDisabledWindow&) = delete;

private:
  HWND m_hWnd;
};
