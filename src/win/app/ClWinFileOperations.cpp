#include "app/ClWinFileOperations.h"

#include <optional>

#include "framework/ClFindHandle.h"
#include "framework/FileSystem.h"
#include "text/Cp932Convert.h"
#include "trace/ClRunTrace.h"

namespace {

// Between two tries of a busy move; ClReplacingOutputFile's tries then span about a second.
constexpr DWORD kRetryWaitMilliseconds = 100;

// Errors by which a target held by another program for a moment answers a move.
bool IsTransientMoveError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Every failed call on the run's files is traced with the system's own code, read before any
// other call can replace it.
void TraceSystemFailure(EnTraceStep step, DWORD error, const std::string& path) {
  ClRunTrace::Failure(step, TraceCause::WindowsError(error), path);
}

}  // namespace

ClFileOperations::EnCreated ClWinFileOperations::CreateNew(const std::string& path) {
  m_file.reset();
  auto file = std::make_unique<ClFileHandle>(ClFileHandle::CreateNewUnshared(winfs::ExtendedLengthPath(path)));
  if (!file->IsValid()) {
    const DWORD error = GetLastError();
    // A name taken is the next name's turn, no failure.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return EnCreated::kNameTaken;
    TraceSystemFailure(EnTraceStep::kTemporaryNotCreated, error, path);
    return EnCreated::kFailed;
  }
  m_file = std::move(file);
  m_strOpenPath = path;
  return EnCreated::kCreated;
}

bool ClWinFileOperations::Write(const char* data, std::size_t size) {
  if (!m_file) return false;
  DWORD written = 0;
  if (!WriteFile(m_file->Get(), data, static_cast<DWORD>(size), &written, nullptr)) {
    TraceSystemFailure(EnTraceStep::kWrite, GetLastError(), m_strOpenPath);
    return false;
  }
  if (written != size) {
    // The system took part of the request without naming an error (Wine on a full disk).
    ClRunTrace::Failure(EnTraceStep::kWriteIncomplete, TraceCause::None(), m_strOpenPath);
    return false;
  }
  return true;
}

bool ClWinFileOperations::Flush() {
  if (!m_file) return false;
  if (FlushFileBuffers(m_file->Get()) == FALSE) {
    TraceSystemFailure(EnTraceStep::kFlush, GetLastError(), m_strOpenPath);
    return false;
  }
  return true;
}

bool ClWinFileOperations::Close() {
  if (!m_file) return true;
  const bool closed = m_file->Close();
  if (!closed) TraceSystemFailure(EnTraceStep::kClose, GetLastError(), m_strOpenPath);
  m_file.reset();
  return closed;
}

ClFileOperations::EnMoved ClWinFileOperations::MoveOver(const std::string& from, const std::string& to) {
  const std::wstring target = winfs::ExtendedLengthPath(to);
  // Windows refuses to move over a read-only file; Wine would replace it, so the refusal is made
  // here for both.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    ClRunTrace::Failure(EnTraceStep::kTargetReadOnly, TraceCause::None(), to);
    return EnMoved::kFailed;
  }
  if (MoveFileExW(winfs::ExtendedLengthPath(from).c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return EnMoved::kMoved;
  }
  const DWORD error = GetLastError();
  // A busy try is traced too: a line per try tells a target held for a while from one that
  // could not be replaced at all.
  TraceSystemFailure(EnTraceStep::kMove, error, to);
  return IsTransientMoveError(error) ? EnMoved::kBusy : EnMoved::kFailed;
}

bool ClWinFileOperations::Remove(const std::string& path) {
  if (DeleteFileW(winfs::ExtendedLengthPath(path).c_str()) != FALSE) return true;
  TraceSystemFailure(EnTraceStep::kRemove, GetLastError(), path);
  return false;
}

std::vector<std::string> ClWinFileOperations::FindFiles(const std::string& folder, const std::string& prefix,
                                                        const std::string& suffix) {
  std::vector<std::string> names;
  const std::wstring pattern = winfs::ExtendedLengthPath(folder.empty() ? prefix + "*" + suffix
                                                                        : folder + prefix + "*" + suffix);
  WIN32_FIND_DATAW found;
  ClFindHandle find(pattern, &found);
  if (!find.IsValid()) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    // A name that code page 932 cannot hold is none of ours.
    if (const std::optional<std::string> name = cp932::FromUtf16(found.cFileName)) names.push_back(*name);
  } while (find.Next(&found));
  return names;
}

void ClWinFileOperations::WaitBeforeRetry() { Sleep(kRetryWaitMilliseconds); }
