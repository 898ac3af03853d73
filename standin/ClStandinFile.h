#pragma once
#include <cstddef>
#include <string>

// File access of the stand-in. Paths are UTF-8; on Windows they are opened through the wide
// functions so that any folder name works whatever the system code page is.
class ClStandinFile {
public:
  // A standin.json larger than this is refused instead of being read into memory.
  static constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

  enum class ReadResult { Ok, Missing, TooLarge, Unreadable };
  static ReadResult ReadAll(const std::string& path, std::string* contents);
  // Appends line and a line feed, opening and closing the file so that every line is on disk.
  static bool AppendLine(const std::string& path, const std::string& line);

  // The folder that holds the running program, ending in a separator (Windows: the module's
  // folder; natively: empty, the current folder).
  static std::string ProgramFolder();
  // The part of path up to and including its last separator; empty when it has none.
  static std::string FolderOf(const std::string& path);
  // name itself when it is absolute, otherwise name inside folder.
  static std::string Resolve(const std::string& folder, const std::string& name);
  static bool IsAbsolute(const std::string& path);
};
