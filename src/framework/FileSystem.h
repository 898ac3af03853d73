#pragma once
#include <string>

// File and folder primitives over Win32, with code page 932 paths.
namespace winfs {

// Full path of the running program.
std::string GetModuleFilePath();
// The current folder; empty when it is longer than maxChars characters.
std::string GetCurrentFolder(std::size_t maxChars);
bool SetCurrentFolder(const std::string& folder);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
// The system's temporary folder as it reports it.
std::string GetTempFolder();
// A value of an INI file; the default when the key or section is absent. At most
// bufferChars - 1 characters are returned.
std::string ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue, std::size_t bufferChars);

}  // namespace winfs
