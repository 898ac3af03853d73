#pragma once
#include <windows.h>

#include "framework/ClWnd.h"

class ClDataExchange;

// A dialog bound to a dialog template of the program's resources. DoModal runs it modally in a
// message loop of its own, which offers every message to PreTranslateMessage before the usual
// dialog processing; Create makes it modeless.
class ClDialog : public ClWnd {
public:
  ClDialog(UINT templateId, HWND hParent);
  ~ClDialog() override;

  INT_PTR DoModal();
  BOOL Create(UINT templateId, HWND hParent);
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  HWND GetDlgItem(int id) const;

protected:
  virtual void DoDataExchange(ClDataExchange* pDX);
  virtual BOOL OnInitDialog();
  // TRUE when the message was handled and must not be dispatched.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual void OnOK();
  virtual void OnCancel();
  // TRUE when the command was handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  HWND CreateFromTemplate(HWND hParent);

  UINT m_nTemplateId;
  HWND m_hParent;
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nResult = IDCANCEL;
};
