#pragma once
#include <windows.h>

// Owns a file handle and closes it when it goes.
class ClFileHandle {
public:
  explicit ClFileHandle(HANDLE hFile) : m_hFile(hFile) {}
  ~ClFileHandle();
  ClFileHandle(const ClFileHandle&) = delete;
  ClFileHandle& operator=(const ClFileHandle&) = delete;

  bool IsValid() const { return m_hFile != INVALID_HANDLE_VALUE && m_hFile != nullptr; }
  HANDLE Get() const { return m_hFile; }
  // Closes now; false when the system reports the close failed (data not written).
  bool Close();

private:
  HANDLE m_hFile;
};
