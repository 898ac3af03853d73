/*
 * Reads both fields through a short-lived ClSupportInfo: the first lookup loads the file and the
 * second reuses it.
 */
#include "report/SupportText.h"

#include "report/ClSupportInfo.h"

SupportText ReadSupportText(const std::string& programFolder, ClMessageBox* pMessages, HWND hOwner) {
  ClSupportInfo support(programFolder, pMessages, hOwner);
  SupportText text;
  text.productName = support.GetProductName();
  text.productVersion = support.GetProductVersion();
  return text;
}
