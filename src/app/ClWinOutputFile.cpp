/*
 * Writes the report through a Windows file handle, converting the code page 932 path to UTF-16 for
 * CreateFileW; the handle is INVALID_HANDLE_VALUE whenever no file is open.
 */
#include "app/ClWinOutputFile.h"

#include "text/Cp932Convert.h"

ClWinOutputFile::~ClWinOutputFile() { Close(); }

bool ClWinOutputFile::Open(const std::string& path) {
  // Closing first means a reused object never keeps the earlier handle.
  Close();
  m_hFile = CreateFileW(cp932::ToUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  return IsOpen();
}

bool ClWinOutputFile::Write(const char* data, std::size_t size) {
  if (!IsOpen()) return false;
  DWORD written = 0;
  // A write shorter than requested counts as a failure.
  return WriteFile(m_hFile, data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

void ClWinOutputFile::Close() {
  if (IsOpen()) {
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
  }
}
