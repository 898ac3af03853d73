#include "PathLimit.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// MAX_PATH counts the terminator.
constexpr size_t kFileLimit = MAX_PATH - 1;
// CreateDirectory keeps room for an 8.3 name ("NAME0001.EXT") inside the new folder.
constexpr size_t kShortNameLength = 12;
constexpr size_t kNewFolderLimit = kFileLimit - kShortNameLength;
// The current folder is kept with its trailing separator in a MAX_PATH buffer.
constexpr size_t kCurrentFolderLimit = kFileLimit;
// The longest path the system takes at all, with the "\\?\" prefix.
constexpr size_t kLongPathLimit = 32767;

// The prefixes that turn normalization and the MAX_PATH limit off: the documented one and the
// object manager's own, which the file functions pass through alike.
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kObjectPrefix = L"\\??\\";

bool IsSeparator(wchar_t c)
{
  return c == L'\\' || c == L'/';
}

bool StartsWith(std::wstring_view text, std::wstring_view head)
{
  return text.substr(0, head.size()) == head;
}

// "\\.\PIPE\x", "//./COM1", and "//?/...", which Windows reads as "\\.\" too; "\\?\" itself
// is the long prefix, told apart before.
bool IsDevicePath(std::wstring_view path)
{
  constexpr size_t kMarker = 2;
  constexpr size_t kHeadLength = 4;
  return path.size() >= kHeadLength && IsSeparator(path[0]) && IsSeparator(path[1]) &&
         (path[kMarker] == L'.' || path[kMarker] == L'?') && IsSeparator(path[kMarker + 1]);
}

// A name without any folder or drive: the profile functions look for it in the Windows folder.
bool IsBareName(std::wstring_view path)
{
  return path.find_first_of(L"\\/:") == std::wstring_view::npos;
}

std::wstring FullPathOf(const wchar_t* path)
{
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(path, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) {
      return std::wstring();
    }
    if (length < buffer.size()) {
      return std::wstring(buffer.data(), length);
    }
    // Too small: `length` is the size needed, terminator included.
    buffer.resize(length);
  }
}

std::wstring WindowsFolder()
{
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length == 0) {
      return std::wstring();
    }
    if (length < buffer.size()) {
      return std::wstring(buffer.data(), length);
    }
    buffer.resize(length);
  }
}

}  // namespace

EnPathUse PathUseOf(std::string_view function)
{
  struct StRule {
    std::string_view head;
    EnPathUse use;
  };
  static constexpr StRule kRules[] = {
      {"CreateDirectory", EnPathUse::NewFolder},  // also CreateDirectoryEx, A and W
      {"_wmkdir", EnPathUse::NewFolder},
      {"_mkdir", EnPathUse::NewFolder},
      {"SetCurrentDirectory", EnPathUse::CurrentFolder},
      {"_wchdir", EnPathUse::CurrentFolder},
      {"_chdir", EnPathUse::CurrentFolder},
      {"GetPrivateProfile", EnPathUse::ProfileFile},
      {"WritePrivateProfile", EnPathUse::ProfileFile},
  };
  for (const StRule& rule : kRules) {
    if (function.substr(0, rule.head.size()) == rule.head) {
      return rule.use;
    }
  }
  return EnPathUse::File;
}

StPathVerdict JudgePath(EnPathUse use, const wchar_t* path)
{
  StPathVerdict verdict;
  if (path == nullptr || *path == L'\0') {
    return verdict;
  }
  const std::wstring_view given(path);
  // With the prefix the path is taken as written, neither resolved nor normalized.
  const bool prefixed = StartsWith(given, kLongPrefix) || StartsWith(given, kObjectPrefix);
  if (!prefixed && IsDevicePath(given)) {
    return verdict;
  }
  std::wstring full;
  if (prefixed) {
    full = given;
  } else if (use == EnPathUse::ProfileFile && IsBareName(given)) {
    full = WindowsFolder() + L"\\" + std::wstring(given);
  } else {
    full = FullPathOf(path);
  }
  if (full.empty()) {
    // Nothing GetFullPathName can resolve; the call itself fails on it.
    return verdict;
  }
  verdict.judged = true;
  verdict.length = full.size();
  switch (use) {
    case EnPathUse::CurrentFolder:
      if (!IsSeparator(full.back())) {
        ++verdict.length;
      }
      verdict.limit = kCurrentFolderLimit;
      break;
    case EnPathUse::NewFolder:
      verdict.limit = prefixed ? kLongPathLimit : kNewFolderLimit;
      break;
    case EnPathUse::File:
    case EnPathUse::ProfileFile:
      verdict.limit = prefixed ? kLongPathLimit : kFileLimit;
      break;
  }
  return verdict;
}
