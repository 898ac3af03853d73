#pragma once
#include <windows.h>

#include <string>

// A message box with code page 932 texts.
int ShowMessageBox(HWND hOwner, const std::string& text, const std::string& caption, UINT style);
