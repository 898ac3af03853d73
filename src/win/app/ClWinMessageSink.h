#pragma once
#include "report/ClMessageSink.h"

// The report's message boxes as real message boxes.
class ClWinMessageSink : public ClMessageSink {
public:
  int ShowMessage(HWND hOwner, const std::string& text, const std::string& caption, uint32_t style) override;
};
