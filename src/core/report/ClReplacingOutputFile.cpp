#include "report/ClReplacingOutputFile.h"

#include "report/ClFileOperations.h"
#include "text/Cp932.h"

namespace {

constexpr char kTemporaryPrefix[] = "~BelXml";
constexpr char kTemporarySuffix[] = ".tmp";

// The target's folder up to and including its last real separator (a backslash that is not
// the second byte of a double-byte character, or the colon of a drive); empty when none.
std::string FolderOf(const std::string& path) {
  std::size_t folderEnd = 0;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t length = cp932::CharLength(path, i);
    if (length == 1 && (path[i] == '\\' || path[i] == ':')) folderEnd = i + 1;
    i += length;
  }
  return path.substr(0, folderEnd);
}

}  // namespace

ClReplacingOutputFile::ClReplacingOutputFile(ClFileOperations& operations) : m_operations(operations) {}

ClReplacingOutputFile::~ClReplacingOutputFile() { Discard(); }

std::string ClReplacingOutputFile::TemporaryPath(const std::string& target, int attempt) {
  return FolderOf(target) + kTemporaryPrefix + std::to_string(attempt) + kTemporarySuffix;
}

bool ClReplacingOutputFile::Open(const std::string& path) {
  Discard();
  m_strTarget = path;
  m_bFailed = false;
  for (int attempt = 1; attempt <= kTemporaryNameAttempts; ++attempt) {
    const std::string temporary = TemporaryPath(path, attempt);
    switch (m_operations.CreateNew(temporary)) {
      case ClFileOperations::EnCreated::kCreated:
        m_strTemporary = temporary;
        m_bOpen = true;
        return true;
      case ClFileOperations::EnCreated::kNameTaken:
        continue;
      case ClFileOperations::EnCreated::kFailed:
        return false;
    }
  }
  return false;
}

bool ClReplacingOutputFile::Write(const char* data, std::size_t size) {
  if (!m_bOpen) return false;
  if (m_operations.Write(data, size)) return true;
  m_bFailed = true;
  return false;
}

bool ClReplacingOutputFile::Close() {
  if (!m_bOpen) return true;
  m_bOpen = false;
  // Both are tried: a file that could not be flushed must still be closed before it is removed.
  const bool flushed = m_operations.Flush();
  const bool closed = m_operations.Close();
  if (!flushed || !closed) m_bFailed = true;
  return flushed && closed;
}

bool ClReplacingOutputFile::Finish(bool documentComplete) {
  // A failed close is kept in the failure flag the next line reads.
  static_cast<void>(Close());
  if (!documentComplete || m_bFailed || m_strTemporary.empty() ||
      !m_operations.MoveOver(m_strTemporary, m_strTarget)) {
    Discard();
    return false;
  }
  m_strTemporary.clear();
  return true;
}

void ClReplacingOutputFile::Discard() {
  // A temporary file that goes anyway needs no verdict on its close.
  static_cast<void>(Close());
  if (!m_strTemporary.empty()) m_operations.Remove(m_strTemporary);
  m_strTemporary.clear();
}
