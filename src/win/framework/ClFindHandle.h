#pragma once
#include <windows.h>

#include <string>

// Owns a search of a folder (FindFirstFileW) and ends it when it goes.
class ClFindHandle {
public:
  // Starts the search for the pattern; the first match is in *pFound when IsValid().
  ClFindHandle(const std::wstring& pattern, WIN32_FIND_DATAW* pFound);
  ~ClFindHandle();
  ClFindHandle(const ClFindHandle&) = delete;
  ClFindHandle& operator=(const ClFindHandle&) = delete;

  bool IsValid() const { return m_hFind != INVALID_HANDLE_VALUE; }
  // The next match into *pFound; false when there is none.
  bool Next(WIN32_FIND_DATAW* pFound);

private:
  HANDLE m_hFind;
};
