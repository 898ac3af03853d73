#include "app/ClWinFileOperations.h"

#include <optional>

#include "framework/ClFindHandle.h"
#include "framework/FileSystem.h"
#include "text/Cp932Convert.h"

namespace {

// Between two tries of a busy move; ClReplacingOutputFile's tries then span about a second.
constexpr DWORD kRetryWaitMilliseconds = 100;

// Errors by which a target held by another program for a moment answers a move.
bool IsTransientMoveError(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

}  // namespace

ClFileOperations::EnCreated ClWinFileOperations::CreateNew(const std::string& path) {
  m_file.reset();
  auto file = std::make_unique<ClFileHandle>(ClFileHandle::CreateNewUnshared(winfs::ExtendedLengthPath(path)));
  if (!file->IsValid()) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EnCreated::kNameTaken : EnCreated::kFailed;
  }
  m_file = std::move(file);
  return EnCreated::kCreated;
}

bool ClWinFileOperations::Write(const char* data, std::size_t size) {
  if (!m_file) return false;
  DWORD written = 0;
  return WriteFile(m_file->Get(), data, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool ClWinFileOperations::Flush() { return m_file && FlushFileBuffers(m_file->Get()) != FALSE; }

bool ClWinFileOperations::Close() {
  if (!m_file) return true;
  const bool closed = m_file->Close();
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
    return EnMoved::kFailed;
  }
  if (MoveFileExW(winfs::ExtendedLengthPath(from).c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return EnMoved::kMoved;
  }
  return IsTransientMoveError(GetLastError()) ? EnMoved::kBusy : EnMoved::kFailed;
}

bool ClWinFileOperations::Remove(const std::string& path) {
  return DeleteFileW(winfs::ExtendedLengthPath(path).c_str()) != FALSE;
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
