#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "conditions/SettingsLines.h"

class ClFileSystem;

// The file that keeps the last accepted conditions of every user and data set, one line each.
// Reading never complains: a file that is missing, unreadable or not ours gives no line.
// Writing replaces the whole file at once, so that a failed write leaves every line as it was.
class ClSettingsFile {
public:
  // A file larger than this is not ours; it is neither read nor rewritten.
  static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

  // folder: the settings folder as the accounting application gives it, ending in a separator
  // (empty when it has none); fileName: the edition's settings file name.
  ClSettingsFile(ClFileSystem& fileSystem, const std::string& folder, const std::string& fileName);

  // The conditions of the key's line; none when the file or the line cannot be read.
  std::optional<AcceptedConditions> Read(const std::string& key) const;
  // Writes the key's line, last in the file; the folder is created with all its levels when
  // missing. False when nothing was changed; unless there is no settings folder at all, the run's
  // trace then says so.
  [[nodiscard]] bool Write(const std::string& key, const AcceptedConditions& settings);

private:
  // The write itself, in the settings folder that the accounting application names.
  [[nodiscard]] bool WriteLine(const std::string& key, const AcceptedConditions& settings);

  ClFileSystem& m_fileSystem;
  std::string m_strFolder;
  std::string m_strFilePath;
};
