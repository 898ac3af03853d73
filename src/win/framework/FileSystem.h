#pragma once
#include <cstddef>
#include <string>

// File and folder primitives over Win32, with code page 932 paths.
namespace winfs {

// Paths the system gives are taken only when code page 932 holds them exactly; otherwise they
// are absent (empty), as when the system has none.

// Full path of the running program.
std::string GetModuleFilePath();
// The current folder; empty when it is longer than maxChars characters or not exact.
std::string GetCurrentFolder(std::size_t maxChars);
bool SetCurrentFolder(const std::string& folder);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
// The system's temporary folder as it reports it.
std::string GetTempFolder();
// The system's drive type of a root directory such as "C:\" (its DRIVE_ value).
int QueryDriveType(const std::string& root);
// The C library's access check: mode 0 existence, 2 write, 4 read, 6 both.
bool IsAccessible(const std::string& path, int mode);
bool CreateFolder(const std::string& path);
// Removes an empty folder.
bool RemoveFolder(const std::string& path);
// The whole content of a file; false when it cannot be opened or read, or is larger than
// maxBytes.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes);
// The path in its extended-length form ("\\?\C:\..." or "\\?\UNC\server\..."), made
// absolute first, so that a name near MAX_PATH is not refused only for its length.
std::wstring ExtendedLengthPath(const std::string& path);
// A value of an INI file; the default when the key or section is absent. At most
// bufferChars - 1 characters are returned.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferChars);

}  // namespace winfs
