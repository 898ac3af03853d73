/*
 * Wraps Win32 file, folder and profile calls in code page 932 strings. Each function widens its
 * path arguments to UTF-16 for the W functions and narrows text that comes back. Calls that depend
 * on buffer size either measure first or grow the buffer until the result fits.
 */
#include "framework/FileSystem.h"

#include <windows.h>

#include <vector>

#include "text/Cp932Convert.h"

namespace winfs {

std::string GetModuleFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // A return equal to the buffer size means the path was truncated, so the buffer is doubled
    // (260, then 520, and so on) and the call is made again.
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return cp932::FromUtf16(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetCurrentFolder(std::size_t maxChars) {
  // With no buffer, the call returns the size needed including the terminator; 0 means the call
  // failed.
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return std::string();
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  // The second call returns the length without the terminator, so the resize removes the trailing
  // null.
  folder.resize(length);
  const std::string text = cp932::FromUtf16(folder);
  // The limit is compared with the byte length of the code page 932 text, so a double-byte
  // character counts as two.
  return text.size() > maxChars ? std::string() : text;
}

bool SetCurrentFolder(const std::string& folder) { return SetCurrentDirectoryW(cp932::ToUtf16(folder).c_str()) != FALSE; }

bool FileExists(const std::string& path) {
  return GetFileAttributesW(cp932::ToUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(cp932::ToUtf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string GetTempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // A return above MAX_PATH is the size the buffer would have needed, so it is treated the same as
  // a failure.
  if (length == 0 || length > MAX_PATH) return std::string();
  return cp932::FromUtf16(std::wstring(buffer, length));
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferChars) {
  // The buffer is one larger than the count passed to the call and zero-filled, so the extra
  // terminator is never needed; length excludes the terminator.
  std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(cp932::ToUtf16(section).c_str(), cp932::ToUtf16(key).c_str(),
                               cp932::ToUtf16(defaultValue).c_str(), buffer.data(),
                               static_cast<DWORD>(bufferChars), cp932::ToUtf16(file).c_str());
  return cp932::FromUtf16(std::wstring(buffer.data(), length));
}

}  // namespace winfs
