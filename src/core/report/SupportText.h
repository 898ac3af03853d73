#pragma once
#include <string>

#include "platform/WindowHandle.h"

class ClMessageBox;

// The product name and version that the support information gives, read before the report is
// written; empty when the file or the field is missing (the report then names its defaults).
struct SupportText {
  std::string productName;
  std::string productVersion;
};

// Reads both from "SUPPORT.INF" in the program's folder (ending with its separator; empty: the
// current folder). The memory message, when there is one, goes to the message box, owned by hOwner.
SupportText ReadSupportText(const std::string& programFolder, ClMessageBox* pMessages, HWND hOwner);
