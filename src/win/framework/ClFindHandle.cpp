/*
 * Starts a folder search on construction and ends it on destruction. Next returns false once the
 * search has failed or runs out.
 */
#include "framework/ClFindHandle.h"

ClFindHandle::ClFindHandle(const std::wstring& pattern, WIN32_FIND_DATAW* pFound)
    : m_hFind(FindFirstFileW(pattern.c_str(), pFound)) {}

ClFindHandle::~ClFindHandle() {
  if (IsValid()) FindClose(m_hFind);
}

bool ClFindHandle::Next(WIN32_FIND_DATAW* pFound) { return IsValid() && FindNextFileW(m_hFind, pFound) != FALSE; }
