#include "app/ClWinMessageSink.h"

#include "framework/MessageBox.h"
#include "dialogs/ClProgressDlg.h"

int ClWinMessageSink::ShowMessage(HWND hOwner, const std::string& text, const std::string& caption, uint32_t style) {
  if (m_pProgress != nullptr) m_pProgress->ShowLatestProgress();
  return ShowMessageBox(hOwner, text, caption, style);
}
