#include "framework/ClWnd.h"

#include "text/Cp932Convert.h"

std::string ClWnd::GetWindowText() const {
  const int length = ::GetWindowTextLengthW(m_hWnd);
  if (length <= 0) return std::string();
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  // A character that code page 932 lacks reads as '?', which no path or month accepts.
  return cp932::FromUtf16ForDisplay(text);
}

void ClWnd::SetWindowText(const std::string& text) { ::SetWindowTextW(m_hWnd, cp932::ToUtf16(text).c_str()); }

BOOL ClWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

BOOL ClWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

HWND ClWnd::SetFocus() { return ::SetFocus(m_hWnd); }

BOOL ClWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

void ClWnd::SetParent(HWND hParent) {
  // A pop-up's "parent" is its owner: change the owner link, not the child relation.
  SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hParent));
}

LRESULT ClWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL ClWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Paints at once whatever is waiting to be painted, the controls included; the changes made
// before (a bar's new position, a new caption) have already marked their parts.
void ClWnd::RedrawNow() { RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }
