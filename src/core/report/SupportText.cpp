#include "report/SupportText.h"

#include "report/ClSupportInfo.h"

SupportText ReadSupportText(const std::string& programFolder, ClMessageSink* pMessages, HWND hOwner) {
  ClSupportInfo support(programFolder, pMessages, hOwner);
  SupportText text;
  text.productName = support.GetProductName();
  text.productVersion = support.GetProductVersion();
  return text;
}
