#include "framework/FileSystem.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <vector>

#include "framework/ClFileHandle.h"
#include "text/Cp932Convert.h"

namespace {

constexpr DWORD kChunkBytes = 64 * 1024;
constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t kNetworkPrefix[] = L"\\\\";
constexpr wchar_t kDevicePrefix[] = L"\\\\.\\";
// Windows' limits for a path without the extended-length prefix, in characters without the
// terminator: MAX_PATH for any path, and a current folder including its closing separator.
constexpr std::size_t kPlainPathMaxChars = MAX_PATH - 1;
constexpr std::size_t kCurrentFolderMaxChars = MAX_PATH - 1;

// The full path as Windows resolves a plain path; empty when it cannot.
std::wstring FullPath(const std::wstring& wide) {
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::wstring();
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return std::wstring();
  full.resize(length);
  return full;
}

}  // namespace

namespace winfs {

std::wstring ExtendedLengthPath(const std::string& path) {
  const std::wstring wide = cp932::ToUtf16(path);
  const std::wstring full = FullPath(wide);
  if (full.empty()) return wide;
  // Already extended, or a device ("\\.\CON"): no file path to extend.
  if (full.rfind(kExtendedPrefix, 0) == 0 || full.rfind(kDevicePrefix, 0) == 0) return full;
  if (full.rfind(kNetworkPrefix, 0) == 0) return kExtendedUncPrefix + full.substr(std::wcslen(kNetworkPrefix));
  return kExtendedPrefix + full;
}

std::string GetModuleFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return cp932::FromUtf16(std::wstring(buffer.data(), length)).value_or(std::string());
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetCurrentFolder(std::size_t maxChars) {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return std::string();
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  folder.resize(length);
  const std::optional<std::string> text = cp932::FromUtf16(folder);
  return !text || text->size() > maxChars ? std::string() : *text;
}

bool SetCurrentFolder(const std::string& folder) {
  // The current folder takes no extended-length prefix; Windows refuses one longer than its
  // limit, and so does the program wherever it runs.
  std::wstring full = FullPath(cp932::ToUtf16(folder));
  if (full.empty()) return false;
  if (full.back() != L'\\') full += L'\\';
  if (full.size() > kCurrentFolderMaxChars) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  return SetCurrentDirectoryW(full.c_str()) != FALSE;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(ExtendedLengthPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(ExtendedLengthPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string GetTempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return std::string();
  return cp932::FromUtf16(std::wstring(buffer, length)).value_or(std::string());
}

int QueryDriveType(const std::string& root) {
  return static_cast<int>(GetDriveTypeW(cp932::ToUtf16(root).c_str()));
}

bool IsAccessible(const std::string& path, int mode) {
  return _waccess(ExtendedLengthPath(path).c_str(), mode) == 0;
}

bool CreateFolder(const std::string& path) {
  return CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr) != FALSE;
}

bool RemoveFolder(const std::string& path) { return RemoveDirectoryW(ExtendedLengthPath(path).c_str()) != FALSE; }

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  ClFileHandle file(CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsValid()) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return false;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(size.QuadPart));
  std::vector<char> chunk(kChunkBytes);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.Get(), chunk.data(), kChunkBytes, &read, nullptr)) return false;
    if (read == 0) break;
    // The file may have grown since its size was taken.
    if (content.size() + read > maxBytes) return false;
    content.append(chunk.data(), read);
  }
  bytes.swap(content);
  return true;
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferChars) {
  // The profile functions take no extended-length prefix: a file Windows cannot name plainly
  // is one they cannot open, and they answer the default.
  const std::wstring fileName = cp932::ToUtf16(file);
  if (FullPath(fileName).size() > kPlainPathMaxChars) return defaultValue;
  std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(cp932::ToUtf16(section).c_str(), cp932::ToUtf16(key).c_str(),
                               cp932::ToUtf16(defaultValue).c_str(), buffer.data(),
                               static_cast<DWORD>(bufferChars), fileName.c_str());
  return cp932::FromUtf16ForDisplay(std::wstring(buffer.data(), length));
}

}  // namespace winfs
