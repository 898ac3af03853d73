/*
 * Owns one file handle: moves give it up, and destruction closes it without reporting a failed
 * close.
 */
#include "framework/ClFileHandle.h"

ClFileHandle::~ClFileHandle() { Close(); }

// The source is left invalid, so only one owner ever closes the handle.
ClFileHandle::ClFileHandle(ClFileHandle&& other) noexcept : m_hFile(other.m_hFile) {
  other.m_hFile = INVALID_HANDLE_VALUE;
}

ClFileHandle& ClFileHandle::operator=(ClFileHandle&& other) noexcept {
  // The self-move check keeps Close from closing the handle that is about to be kept.
  if (this != &other) {
    Close();
    m_hFile = other.m_hFile;
    other.m_hFile = INVALID_HANDLE_VALUE;
  }
  return *this;
}

bool ClFileHandle::Close() {
  // An invalid handle counts as closed.
  if (!IsValid()) return true;
  const BOOL closed = CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  return closed != FALSE;
}

ClFileHandle ClFileHandle::CreateNewUnshared(const std::wstring& path) {
  // Share mode 0 and CREATE_NEW give the exclusive, never-replacing open that the header promises.
  return ClFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}
