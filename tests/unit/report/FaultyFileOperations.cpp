/*
 * Keeps files as an in-memory map from path to contents, counting every call by kind so that the
 * one call matching the kind and 1-based number set by FailAt reports failure. CreateNew opens one
 * current file that Write and Flush act on until Close clears it. MoveOver refuses the open file,
 * and Remove deletes only files made here or marked abandoned.
 */
#include "FaultyFileOperations.h"

bool FaultyFileOperations::Fails(EnCall call) {
  // Pre-incremented, so the first call is number 1 and a fail number of 0 never matches.
  const int number = ++m_calls[static_cast<std::size_t>(call)];
  return call == m_failCall && number == m_failNumber;
}

ClFileOperations::EnCreated FaultyFileOperations::CreateNew(const std::string& path) {
  if (Fails(EnCall::kCreate)) return EnCreated::kFailed;
  if (files.count(path) != 0) return EnCreated::kNameTaken;
  files[path];
  m_created.insert(path);
  m_strOpenPath = path;
  return EnCreated::kCreated;
}

bool FaultyFileOperations::Write(const char* data, std::size_t size) {
  if (m_strOpenPath.empty()) return false;
  if (Fails(EnCall::kWrite)) {
    // A disk that fills up takes part of the request before it refuses.
    files[m_strOpenPath].append(data, size / 2);
    return false;
  }
  files[m_strOpenPath].append(data, size);
  return true;
}

bool FaultyFileOperations::Flush() { return !m_strOpenPath.empty() && !Fails(EnCall::kFlush); }

bool FaultyFileOperations::Close() {
  // Cleared before the failure check, so even a failed Close leaves no file open.
  m_strOpenPath.clear();
  return !Fails(EnCall::kClose);
}

ClFileOperations::EnMoved FaultyFileOperations::MoveOver(const std::string& from, const std::string& to) {
  if (Fails(EnCall::kMove) || files.count(from) == 0 || from == m_strOpenPath) return EnMoved::kFailed;
  // The count already includes this move: with busyMoves 2, moves 1 and 2 are busy and move 3
  // succeeds.
  if (Calls(EnCall::kMove) <= busyMoves) return EnMoved::kBusy;
  files[to] = files[from];
  files.erase(from);
  return EnMoved::kMoved;
}

bool FaultyFileOperations::Remove(const std::string& path) {
  if (m_created.count(path) == 0 && abandoned.count(path) == 0) return false;
  return files.erase(path) != 0;
}

std::vector<std::string> FaultyFileOperations::FindFiles(const std::string& folder, const std::string& prefix,
                                                         const std::string& suffix) {
  std::vector<std::string> names;
  for (const auto& file : files) {
    const std::string& path = file.first;
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
    const std::string name = path.substr(folder.size());
    // A backslash in the rest of the path means a subfolder, which is skipped; the size check
    // keeps the suffix comparison in range.
    if (name.find('\\') != std::string::npos || name.size() < prefix.size() + suffix.size()) continue;
    if (name.compare(0, prefix.size(), prefix) == 0 &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  return names;
}
