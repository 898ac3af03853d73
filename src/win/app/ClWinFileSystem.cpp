/*
 * Answers the conditions' file-system questions through the winfs helpers. Only a failed folder
 * creation or removal is traced here, with the system's error code. A settings file's content is
 * replaced by the same write-aside-then-move path as the report.
 */
#include "app/ClWinFileSystem.h"

#include <windows.h>

#include "app/ClWinFileOperations.h"
#include "framework/FileSystem.h"
#include "report/ClReplacingOutputFile.h"
#include "trace/ClRunTrace.h"

int ClWinFileSystem::QueryDriveType(const std::string& root) const { return winfs::QueryDriveType(root); }

bool ClWinFileSystem::IsAccessible(const std::string& path, int mode) const { return winfs::IsAccessible(path, mode); }

bool ClWinFileSystem::Exists(const std::string& path) const { return winfs::FileExists(path); }

bool ClWinFileSystem::IsFolder(const std::string& path) const { return winfs::IsFolder(path); }

bool ClWinFileSystem::CreateFolder(const std::string& path) {
  if (winfs::CreateFolder(path)) return true;
  // GetLastError is read straight after the failing call, before the trace call could replace it.
  ClRunTrace::Failure(EnTraceStep::kFolderNotCreated, TraceCause::WindowsError(GetLastError()), path);
  return false;
}

bool ClWinFileSystem::RemoveFolder(const std::string& path) {
  if (winfs::RemoveFolder(path)) return true;
  // A folder that is not removed is traced under the same step as a file that is not removed.
  ClRunTrace::Failure(EnTraceStep::kRemove, TraceCause::WindowsError(GetLastError()), path);
  return false;
}

bool ClWinFileSystem::ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes) const {
  return winfs::ReadWholeFile(path, maxBytes, bytes);
}

bool ClWinFileSystem::ReplaceFileContent(const std::string& path, const std::string& bytes) {
  // The same replace-by-move as the report's: written aside, then moved over the target whole.
  ClWinFileOperations operations;
  ClReplacingOutputFile file(operations);
  // Write is not attempted when Open fails; Finish(false) leaves the target as it was.
  const bool written = file.Open(path) && file.Write(bytes.data(), bytes.size());
  return file.Finish(written);
}
