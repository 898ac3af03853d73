/*
 * Drives dialogs built from resource templates. DialogProc finds the object through DWLP_USER,
 * stored on WM_INITDIALOG from the creation parameter, and routes initialisation and commands to
 * the virtual handlers. DoModal creates the window modelessly and runs its own message loop until
 * EndDialog sets m_bEnded. It then hides the window, re-enables the parent and destroys the
 * window.
 */
#include "framework/ClDialog.h"

#include "framework/ClDataExchange.h"

ClDialog::ClDialog(UINT templateId, HWND hParent) : m_nTemplateId(templateId), m_hParent(hParent) {}

ClDialog::~ClDialog() {
  // DoModal has already destroyed its window and cleared m_hWnd, so this destroys only a modeless
  // dialog's window that is still alive.
  if (m_hWnd != nullptr && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

HWND ClDialog::CreateFromTemplate(HWND hParent) {
  return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nTemplateId), hParent, &ClDialog::DialogProc,
                            reinterpret_cast<LPARAM>(this));
}

INT_PTR ClDialog::DoModal() {
  m_bModal = true;
  m_bEnded = false;
  m_nResult = IDCANCEL;
  // Only a parent that was enabled is disabled here and enabled again afterwards: a host
  // window that the run disabled stays disabled.
  const bool disableParent = m_hParent != nullptr && ::IsWindowEnabled(m_hParent);
  if (disableParent) ::EnableWindow(m_hParent, FALSE);

  // CreateDialogParamW delivers WM_INITDIALOG before it returns, so OnInitDialog may already have
  // called EndDialog by the time this check runs.
  if (CreateFromTemplate(m_hParent) == nullptr) {
    if (disableParent) ::EnableWindow(m_hParent, TRUE);
    m_bModal = false;
    return -1;
  }
  if (!m_bEnded) {
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    MSG msg;
    while (!m_bEnded) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) {
        // WM_QUIT is posted again so that the outer loop ends too. The result stays IDCANCEL
        // unless EndDialog set another one.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      // A GetMessageW failure ends the loop with the current result.
      if (got == -1) break;
      if (!PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }
  // The dialog is hidden and its parent enabled before it is destroyed, so the parent is able to
  // take activation back.
  SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  if (disableParent) ::EnableWindow(m_hParent, TRUE);
  DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  m_bModal = false;
  return m_nResult;
}

BOOL ClDialog::Create(UINT templateId, HWND hParent) {
  m_nTemplateId = templateId;
  m_hParent = hParent;
  m_bModal = false;
  return CreateFromTemplate(hParent) != nullptr;
}

// This only sets flags; the modal loop notices them after the message being handled returns.
void ClDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = true;
  // A modeless dialog ends by hiding; its window lives until the object goes.
  if (!m_bModal && m_hWnd != nullptr) ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL ClDialog::UpdateData(BOOL saveAndValidate) {
  ClDataExchange dx(m_hWnd, saveAndValidate != FALSE);
  DoDataExchange(&dx);
  // Always TRUE: the exchange has no failing validation.
  return TRUE;
}

HWND ClDialog::GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

void ClDialog::DoDataExchange(ClDataExchange*) {}

BOOL ClDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// IsDialogMessageW handles Tab, Enter, Escape and mnemonics, and dispatches what it handles
// itself.
BOOL ClDialog::PreTranslateMessage(MSG* pMsg) { return m_hWnd != nullptr && IsDialogMessageW(m_hWnd, pMsg); }

void ClDialog::OnOK() {
  UpdateData(TRUE);
  EndDialog(IDOK);
}

void ClDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL ClDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR ClDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK ClDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  ClDialog* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<ClDialog*>(lParam);
    SetWindowLongPtrW(hWnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    self->m_hWnd = hWnd;
  } else {
    self = reinterpret_cast<ClDialog*>(GetWindowLongPtrW(hWnd, DWLP_USER));
  }
  // Messages that arrive before WM_INITDIALOG find no stored pointer and get the dialog manager's
  // default handling.
  if (self == nullptr) return FALSE;
  return self->HandleMessage(message, wParam, lParam);
}
