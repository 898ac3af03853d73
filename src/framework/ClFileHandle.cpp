/*
 * Closes the owned file handle either on request or when the owner is destroyed, and reports
 * whether the close succeeded.
 */
#include "framework/ClFileHandle.h"

ClFileHandle::~ClFileHandle() { Close(); }

bool ClFileHandle::Close() {
  if (!IsValid()) return true;
  const BOOL closed = CloseHandle(m_hFile);
  // The handle is marked invalid even when the close fails, so neither a second Close nor the
  // destructor closes it again.
  m_hFile = INVALID_HANDLE_VALUE;
  return closed != FALSE;
}
