#pragma once
#include "message/ClMessageBox.h"

// The program's message boxes as the system's message boxes.
class ClWinMessageBox : public ClMessageBox {
protected:
  int Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) override;
};
