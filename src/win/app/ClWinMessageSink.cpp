/*
 * Hands each of the report's message requests to ShowMessageBox and returns its result unchanged.
 */
#include "app/ClWinMessageSink.h"

#include "framework/MessageBox.h"

int ClWinMessageSink::ShowMessage(HWND hOwner, const std::string& text, const std::string& caption, uint32_t style) {
  return ShowMessageBox(hOwner, text, caption, style);
}
