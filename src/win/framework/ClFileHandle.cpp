#include "framework/ClFileHandle.h"

ClFileHandle::~ClFileHandle() { Close(); }

bool ClFileHandle::Close() {
  if (!IsValid()) return true;
  const BOOL closed = CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  return closed != FALSE;
}

HANDLE ClFileHandle::CreateNewUnshared(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}
