#pragma once
#include "progress/ProgressPicture.h"

// Where the paced progress state goes: the dialog's controls in the program, a recorder in tests.
class ClProgressView {
public:
  virtual ~ClProgressView() = default;
  // Puts the picture on screen and repaints at once.
  virtual void ShowProgress(const ProgressPicture& picture) = 0;
};
