/*
 * Disables the window on construction and, on destruction, brings it to the foreground before
 * enabling it again.
 */
#include "framework/ClDisabledWindow.h"

ClDisabledWindow::ClDisabledWindow(HWND hWnd) : m_hWnd(hWnd) { ::EnableWindow(m_hWnd, FALSE); }

ClDisabledWindow::~ClDisabledWindow() {
  ::SetForegroundWindow(m_hWnd);
  ::EnableWindow(m_hWnd, TRUE);
}
