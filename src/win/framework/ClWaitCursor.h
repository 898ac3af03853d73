#pragma once
#include <windows.h>

// Shows the wait cursor for its lifetime; Restore puts it back after a message box changed it.
class ClWaitCursor {
public:
  ClWaitCursor();
  ~ClWaitCursor();
  ClWaitCursor(const ClWaitCursor&) = delete;
  ClWaitCursor& operator=(const ClWaitCursor&) = delete;

  void Restore();

private:
  HCURSOR m_hPrevious;
};
