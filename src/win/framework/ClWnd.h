#pragma once
#include <windows.h>

#include <string>

// A window as the framework hands it around: a handle plus the operations the program uses.
// It owns nothing: a control's window belongs to its dialog, the host's to the host. Only
// ClDialog, which makes its window, destroys it. Texts are code page 932 byte strings; the
// conversion to UTF-16 happens here.
class ClWnd {
public:
  ClWnd() = default;
  explicit ClWnd(HWND hWnd) : m_hWnd(hWnd) {}
  virtual ~ClWnd() = default;
  ClWnd(const ClWnd&) = delete;
  ClWnd& operator=(const ClWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  void Attach(HWND hWnd) { m_hWnd = hWnd; }

  std::string GetWindowText() const;
  void SetWindowText(const std::string& text);
  BOOL EnableWindow(BOOL enable);
  BOOL IsWindowEnabled() const;
  HWND SetFocus();
  BOOL ShowWindow(int command);
  void SetParent(HWND hParent);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // Repaints at once, without waiting for the message loop.
  void RedrawNow();

protected:
  HWND m_hWnd = nullptr;
};
