/*
 * Shows a standard message box, converting its code page 932 texts to UTF-16.
 */
#include "framework/MessageBox.h"

#include "text/Cp932Convert.h"

int ShowMessageBox(HWND hOwner, const std::string& text, const std::string& caption, UINT style) {
  return MessageBoxW(hOwner, cp932::ToUtf16(text).c_str(), cp932::ToUtf16(caption).c_str(), style);
}
