#include "report/ClReplacingOutputFile.h"

#include "conditions/PathOperations.h"
#include "report/ClFileOperations.h"
#include "trace/ClRunTrace.h"

namespace {

constexpr char kTemporaryPrefix[] = "~BelXml";
constexpr char kTemporarySuffix[] = ".tmp";

// The target's folder up to and including its last separator, or its drive ("C:" of "C:a.xml");
// empty when it names neither.
std::string FolderOf(const std::string& path) {
  const std::string folder = GetFolderPart(path);
  return folder.empty() ? GetDrivePart(path) : folder;
}

}  // namespace

ClReplacingOutputFile::ClReplacingOutputFile(ClFileOperations& operations) : m_operations(operations) {}

ClReplacingOutputFile::~ClReplacingOutputFile() { Discard(); }

std::string ClReplacingOutputFile::TemporaryPath(const std::string& target, int attempt) {
  return FolderOf(target) + kTemporaryPrefix + std::to_string(attempt) + kTemporarySuffix;
}

bool ClReplacingOutputFile::IsTemporaryName(const std::string& name) {
  const std::size_t prefixLength = sizeof(kTemporaryPrefix) - 1;
  const std::size_t suffixLength = sizeof(kTemporarySuffix) - 1;
  if (name.size() <= prefixLength + suffixLength || name.compare(0, prefixLength, kTemporaryPrefix) != 0 ||
      name.compare(name.size() - suffixLength, suffixLength, kTemporarySuffix) != 0) {
    return false;
  }
  for (std::size_t i = prefixLength; i < name.size() - suffixLength; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}

void ClReplacingOutputFile::RemoveStaleTemporaries(const std::string& folder) {
  // A file still held by another run cannot be removed; it is that run's and stays.
  for (const std::string& name : m_operations.FindFiles(folder, kTemporaryPrefix, kTemporarySuffix)) {
    if (IsTemporaryName(name)) static_cast<void>(m_operations.Remove(folder + name));
  }
}

bool ClReplacingOutputFile::Open(const std::string& path) {
  Discard();
  m_strTarget = path;
  m_bFailed = false;
  RemoveStaleTemporaries(FolderOf(path));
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
  ClRunTrace::Failure(EnTraceStep::kNoTemporaryName, TraceCause::None(), FolderOf(path));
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
  if (!documentComplete || m_bFailed || m_strTemporary.empty() || !MoveIntoPlace()) {
    Discard();
    return false;
  }
  m_strTemporary.clear();
  return true;
}

bool ClReplacingOutputFile::MoveIntoPlace() {
  for (int attempt = 1;; ++attempt) {
    switch (m_operations.MoveOver(m_strTemporary, m_strTarget)) {
      case ClFileOperations::EnMoved::kMoved:
        return true;
      case ClFileOperations::EnMoved::kFailed:
        return false;
      case ClFileOperations::EnMoved::kBusy:
        if (attempt == kMoveAttempts) return false;
        m_operations.WaitBeforeRetry();
        break;
    }
  }
}

void ClReplacingOutputFile::Discard() {
  // A temporary file that goes anyway needs no verdict on its close.
  static_cast<void>(Close());
  // Not examined: one that cannot be removed now is removed by the next run in this folder.
  if (!m_strTemporary.empty()) static_cast<void>(m_operations.Remove(m_strTemporary));
  m_strTemporary.clear();
}
