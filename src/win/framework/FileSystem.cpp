#include "framework/FileSystem.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <vector>

#include "framework/ClFileHandle.h"
#include "text/Cp932Convert.h"

namespace {

// Attempts at a name of its own for the file that takes a new content.
constexpr int kTemporaryNameAttempts = 100;
constexpr wchar_t kTemporarySuffix[] = L".tmp";
constexpr DWORD kChunkBytes = 64 * 1024;

// Creates a file of its own beside the target and writes the content to it.
bool WriteBesideTarget(const std::wstring& target, const std::string& bytes, std::wstring& created) {
  static unsigned int counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::wstring name = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++counter) + kTemporarySuffix;
    ClFileHandle file(ClFileHandle::CreateNewUnshared(name));
    if (!file.IsValid()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    created = name;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - offset, kChunkBytes));
      DWORD written = 0;
      if (!WriteFile(file.Get(), bytes.data() + offset, chunk, &written, nullptr) || written != chunk) return false;
      offset += written;
    }
    return FlushFileBuffers(file.Get()) && file.Close();
  }
  return false;
}

}  // namespace

namespace winfs {

bool MoveOver(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

std::string GetModuleFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return cp932::FromUtf16(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetCurrentFolder(std::size_t maxChars) {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return std::string();
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  folder.resize(length);
  const std::string text = cp932::FromUtf16(folder);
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
  if (length == 0 || length > MAX_PATH) return std::string();
  return cp932::FromUtf16(std::wstring(buffer, length));
}

int QueryDriveType(const std::string& root) {
  return static_cast<int>(GetDriveTypeW(cp932::ToUtf16(root).c_str()));
}

bool IsAccessible(const std::string& path, int mode) { return _waccess(cp932::ToUtf16(path).c_str(), mode) == 0; }

bool CreateFolder(const std::string& path) { return CreateDirectoryW(cp932::ToUtf16(path).c_str(), nullptr) != FALSE; }

bool RemoveFolder(const std::string& path) { return RemoveDirectoryW(cp932::ToUtf16(path).c_str()) != FALSE; }

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  ClFileHandle file(CreateFileW(cp932::ToUtf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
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

bool ReplaceFileContent(const std::string& path, const std::string& bytes) {
  const std::wstring target = cp932::ToUtf16(path);
  std::wstring created;
  const bool written = WriteBesideTarget(target, bytes, created);
  if (written && MoveOver(created, target)) {
    return true;
  }
  if (!created.empty()) DeleteFileW(created.c_str());
  return false;
}

std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferChars) {
  std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(cp932::ToUtf16(section).c_str(), cp932::ToUtf16(key).c_str(),
                               cp932::ToUtf16(defaultValue).c_str(), buffer.data(),
                               static_cast<DWORD>(bufferChars), cp932::ToUtf16(file).c_str());
  return cp932::FromUtf16(std::wstring(buffer.data(), length));
}

}  // namespace winfs
