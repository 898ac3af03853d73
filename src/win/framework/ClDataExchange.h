#pragma once
#include <windows.h>

#include <string>

class ClWnd;

// Moves values between a dialog's controls and its members, in either direction.
class ClDataExchange {
public:
  ClDataExchange(HWND hDlg, bool saveAndValidate) : m_hDlg(hDlg), m_bSaveAndValidate(saveAndValidate) {}

  bool IsSaving() const { return m_bSaveAndValidate; }
  HWND GetDialog() const { return m_hDlg; }

private:
  HWND m_hDlg;
  bool m_bSaveAndValidate;
};

// Binds a control object to the dialog's control with the id (once).
void DDX_Control(ClDataExchange* pDX, int id, ClWnd& control);
// Exchanges the control's text with a string member.
void DDX_Text(ClDataExchange* pDX, int id, std::string& value);
// Limits a text member to maxChars characters (applied to the control when loading).
void DDV_MaxChars(ClDataExchange* pDX, int id, int maxChars);
