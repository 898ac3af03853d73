#pragma once
#include "report/ClMessageSink.h"

class ClProgressDlg;

// The report's message boxes as real message boxes.
class ClWinMessageSink : public ClMessageSink {
public:
  int ShowMessage(HWND hOwner, const std::string& text, const std::string& caption, uint32_t style) override;

  // The progress dialog under the boxes, if any: it shows its latest state before a box covers it.
  ClProgressDlg* m_pProgress = nullptr;
};
