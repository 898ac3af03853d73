/*
 * Reads and writes one key's line of the settings file through ClFileSystem, leaving the line's
 * parsing, formatting and replacement to the settings-line functions. Read goes existence,
 * whole-file read, key lookup, parse, and gives none at the first step that fails. Write returns
 * false at once when there is no folder; otherwise WriteLine makes the folder if needed, reads the
 * old content and hands the file back whole with the key's line replaced.
 */
#include "conditions/ClSettingsFile.h"

#include "conditions/ClFileSystem.h"
#include "conditions/PathOperations.h"
#include "trace/ClRunTrace.h"

ClSettingsFile::ClSettingsFile(ClFileSystem& fileSystem, const std::string& folder, const std::string& fileName)
    : m_fileSystem(fileSystem), m_strFolder(folder), m_strFilePath(folder + fileName) {}

std::optional<AcceptedConditions> ClSettingsFile::Read(const std::string& key) const {
  std::string content;
  if (!m_fileSystem.Exists(m_strFilePath) || !m_fileSystem.ReadWholeFile(m_strFilePath, kMaxFileBytes, content)) {
    return std::nullopt;
  }
  const std::optional<std::string> value = FindSettingsValue(content, key);
  if (!value) return std::nullopt;
  return ParseSettingsValue(*value);
}

bool ClSettingsFile::Write(const std::string& key, const AcceptedConditions& settings) {
  // An accounting application without a settings folder keeps no conditions: nothing failed.
  if (m_strFolder.empty()) return false;
  if (!WriteLine(key, settings)) {
    ClRunTrace::Failure(EnTraceStep::kSettingsNotWritten, TraceCause::None(), m_strFilePath);
    return false;
  }
  return true;
}

bool ClSettingsFile::WriteLine(const std::string& key, const AcceptedConditions& settings) {
  // A folder that is neither there nor creatable ends the write before the file is touched.
  if (!IsFolderPath(m_strFolder, m_fileSystem) && !CreateFolderPath(m_strFolder, m_fileSystem)) return false;

  std::string content;
  // A file that exists but cannot be read, or is over kMaxFileBytes, is not rewritten, because
  // rewriting from empty content would lose the other keys' lines. A missing file starts from
  // empty content.
  if (m_fileSystem.Exists(m_strFilePath) && !m_fileSystem.ReadWholeFile(m_strFilePath, kMaxFileBytes, content)) {
    return false;
  }
  return m_fileSystem.ReplaceFileContent(m_strFilePath, ReplaceSettingsLine(content, key, FormatSettingsLine(key, settings)));
}
