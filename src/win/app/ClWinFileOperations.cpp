#include "app/ClWinFileOperations.h"

#include "framework/FileSystem.h"
#include "text/Cp932Convert.h"

ClFileOperations::EnCreated ClWinFileOperations::CreateNew(const std::string& path) {
  m_file.reset();
  auto file = std::make_unique<ClFileHandle>(ClFileHandle::CreateNewUnshared(cp932::ToUtf16(path)));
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

bool ClWinFileOperations::MoveOver(const std::string& from, const std::string& to) {
  const std::wstring target = cp932::ToUtf16(to);
  // A read-only file is the user's word that it must not be overwritten. Windows refuses to move
  // over one; Wine would replace it, so the refusal is made here for both.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return winfs::MoveOver(cp932::ToUtf16(from), target);
}

bool ClWinFileOperations::Remove(const std::string& path) {
  return DeleteFileW(cp932::ToUtf16(path).c_str()) != FALSE;
}
