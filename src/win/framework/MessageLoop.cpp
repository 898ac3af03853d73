/*
 * Removes a pending quit message, if any, and reposts it with its exit code.
 */
#include "framework/MessageLoop.h"

#include <windows.h>

bool IsQuitPending() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
  PostQuitMessage(static_cast<int>(msg.wParam));
  return true;
}
