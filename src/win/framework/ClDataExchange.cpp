/*
 * Implements the exchange helpers against the dialog handle carried by ClDataExchange. Saving
 * reads controls into members; loading writes members into controls.
 */
#include "framework/ClDataExchange.h"

#include "framework/ClWnd.h"
#include "text/Cp932Convert.h"

void DDX_Control(ClDataExchange* pDX, int id, ClWnd& control) {
  // Attaches only while unbound, so repeated UpdateData calls keep the first binding.
  if (control.GetSafeHwnd() == nullptr) control.Attach(GetDlgItem(pDX->GetDialog(), id));
}

void DDX_Text(ClDataExchange* pDX, int id, std::string& value) {
  ClWnd item(GetDlgItem(pDX->GetDialog(), id));
  if (pDX->IsSaving()) {
    value = item.GetWindowText();
  } else {
    item.SetWindowText(value);
  }
}

void DDV_MaxChars(ClDataExchange* pDX, int id, int maxChars) {
  // Only loading sets the control's limit; saving checks nothing.
  if (!pDX->IsSaving()) SendDlgItemMessageW(pDX->GetDialog(), id, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}
