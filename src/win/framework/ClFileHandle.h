#pragma once
#include <windows.h>

#include <string>

// Owns a file handle and closes it when it goes; the handle moves with the owner.
class ClFileHandle {
public:
  explicit ClFileHandle(HANDLE hFile) : m_hFile(hFile) {}
  // A new file opened for writing that no other handle may open while this one is. An existing
  // file is never replaced: the handle is then invalid and the last error ERROR_FILE_EXISTS.
  static ClFileHandle CreateNewUnshared(const std::wstring& path);
  ~ClFileHandle();
  ClFileHandle(const ClFileHandle&) = delete;
  ClFileHandle& operator=(const ClFileHandle&) = delete;
  ClFileHandle(ClFileHandle&& other) noexcept;
  ClFileHandle& operator=(ClFileHandle&& other) noexcept;

  bool IsValid() const { return m_hFile != INVALID_HANDLE_VALUE && m_hFile != nullptr; }
  HANDLE Get() const { return m_hFile; }
  // Closes now; false when the system reports the close failed (data not written).
  bool Close();

private:
  HANDLE m_hFile;
};
