/*
 * Forwards the box to the library's DispMsg and returns its answer unchanged.
 */
#include "run/ClLibraryMessageBox.h"

#include "platform/ClAccConnect.h"

int ClLibraryMessageBox::Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) {
  return ClAccConnect::Inst()->DispMsg(hOwner, text.c_str(), caption, style);
}
