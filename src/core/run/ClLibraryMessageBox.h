#pragma once
#include "message/ClMessageBox.h"

// The accounting library's own message service (DispMsg), for the boxes the run shows before
// it has windows of its own: the library puts the package's name into the text.
class ClLibraryMessageBox : public ClMessageBox {
protected:
  int Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) override;
};
