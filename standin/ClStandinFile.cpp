/*
 * File helpers: reads of whole files capped at kMaxReadBytes, line appends that flush each line,
 * and path arithmetic on UTF-8 paths. On Windows every open goes through _wfopen with an absolute
 * extended-length path, and both slashes count as separators. Elsewhere plain fopen is used, and
 * only '/' counts as a separator. FilePtr closes the file when it leaves scope, so early returns
 * leave no handle open.
 */
#include "ClStandinFile.h"

#include <cstdio>
#include <memory>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "ClStandinText.h"
#endif

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
// The path made absolute in its extended-length form, as the accounting libraries name their
// files: a program folder near MAX_PATH must not stop the library.
std::wstring ExtendedLengthPath(const std::string& path) {
  const std::wstring wide = ClStandinText::Utf8ToWide(path);
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  // If the size query fails, the path is used as given rather than failing the open.
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  // A length not below needed means the buffer was too small for the second call, so the plain
  // path is used.
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) return full;
  // A UNC path \\server\share becomes \\?\UNC\server\share, dropping its two leading backslashes.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}
#endif

FilePtr Open(const std::string& path, const char* mode) {
#ifdef _WIN32
  // Widens the mode one char at a time, which holds for ASCII modes such as "rb".
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return FilePtr(_wfopen(ExtendedLengthPath(path).c_str(), wideMode.c_str()));
#else
  return FilePtr(std::fopen(path.c_str(), mode));
#endif
}

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

ClStandinFile::ReadResult ClStandinFile::ReadAll(const std::string& path, std::string* contents) {
  FilePtr file = Open(path, "rb");
  if (!file) return ReadResult::Missing;
  std::string data;
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
    if (got > 0) {
      // Checked before appending, so the string never grows past the limit: exactly kMaxReadBytes
      // is accepted, and one more byte gives TooLarge.
      if (data.size() + got > kMaxReadBytes) return ReadResult::TooLarge;
      data.append(chunk.data(), got);
    }
    // A short read means end of file or an error; ferror below tells the two apart.
    if (got < chunk.size()) break;
  }
  if (std::ferror(file.get())) return ReadResult::Unreadable;
  // contents is written only on success.
  if (contents != nullptr) *contents = std::move(data);
  return ReadResult::Ok;
}

bool ClStandinFile::AppendLine(const std::string& path, const std::string& line) {
  FilePtr file = Open(path, "ab");
  if (!file) return false;
  const bool written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
                       std::fputc('\n', file.get()) != EOF;
  // The flush runs even when the write failed, and both must succeed for true.
  return std::fflush(file.get()) == 0 && written;
}

std::string ClStandinFile::ProgramFolder() {
#ifdef _WIN32
  // The module path has no fixed limit on long-path systems: grow until it fits.
  constexpr DWORD kFirstSize = MAX_PATH;
  constexpr DWORD kLargestSize = 32768;
  std::vector<wchar_t> buffer(kFirstSize);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return std::string();
    // GetModuleFileNameW fills the whole buffer when it cuts the path, so only a length below size
    // proves the full path fit.
    if (length < size) {
      std::wstring path(buffer.data(), length);
      const std::size_t cut = path.find_last_of(L'\\');
      // cut + 1 keeps the trailing backslash: C:\app\run.exe gives C:\app\.
      return cut == std::wstring::npos ? std::string() : ClStandinText::WideToUtf8(path.substr(0, cut + 1));
    }
    if (size >= kLargestSize) return std::string();
    // Sizes double from MAX_PATH: 260, 520, ... 16640, 33280. The last try is the first size at or
    // above 32768.
    buffer.resize(static_cast<std::size_t>(size) * 2);
  }
#else
  return std::string();
#endif
}

std::string ClStandinFile::FolderOf(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    // Scans from the end, so "a/b/c.txt" gives "a/b/".
    if (IsSeparator(path[i - 1])) return path.substr(0, i);
  }
  return std::string();
}

std::string ClStandinFile::Resolve(const std::string& folder, const std::string& name) {
  if (IsAbsolute(name) || folder.empty()) return name;
  // Adds '/' only when folder lacks a trailing separator. An empty folder leaves name relative to
  // the current folder.
  return IsSeparator(folder.back()) ? folder + name : folder + '/' + name;
}

bool ClStandinFile::IsAbsolute(const std::string& path) {
  if (path.empty()) return false;
  if (IsSeparator(path[0])) return true;
#ifdef _WIN32
  // "C:\..." or "C:/..."
  constexpr std::size_t kDriveRootLength = 3;
  // Only drive roots count here, so a drive-relative "C:name" is treated as relative.
  return path.size() >= kDriveRootLength && path[1] == ':' && IsSeparator(path[2]);
#else
  return false;
#endif
}
