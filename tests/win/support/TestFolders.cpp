/*
 * Gives test programs the folder of the running program and a way to delete a folder with
 * everything under it.
 */
#include "TestFolders.h"

#include <windows.h>

#include <vector>

std::wstring BinFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // A truncated path returns the full buffer size, so only a smaller length means it fits.
    // Otherwise the buffer doubles and the call repeats.
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) {
      const std::wstring path(buffer.data(), length);
      return path.substr(0, path.find_last_of(L'\\'));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Deletes depth-first, contents before the folder itself, and ignores every error; a missing
// folder is simply left alone.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // The read-only attribute is cleared first, since DeleteFileW fails on read-only files.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}
