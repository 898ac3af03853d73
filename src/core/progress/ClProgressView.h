#pragma once
#include "progress/ProgressPicture.h"

// Where the paced progress state goes: the dialog's controls in the program, a recorder in tests.
class ClProgressView {
public:
  virtual ~ClProgressView() = default;
  // Puts the picture on screen and repaints at once.
  virtual void ShowProgress(const ProgressPicture& picture) = 0;
  // Looks at the thread's message queue without taking or dispatching anything, so that the
  // system sees a thread that works, not one that hangs; what another thread sends is answered.
  virtual void ShowAlive() = 0;
};
