#include "FaultyFileOperations.h"

bool FaultyFileOperations::Fails(EnCall call) {
  const int number = ++m_calls[static_cast<std::size_t>(call)];
  return call == m_failCall && number == m_failNumber;
}

ClFileOperations::EnCreated FaultyFileOperations::CreateNew(const std::string& path) {
  if (Fails(EnCall::kCreate)) return EnCreated::kFailed;
  if (files.count(path) != 0) return EnCreated::kNameTaken;
  files[path];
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
  m_strOpenPath.clear();
  return !Fails(EnCall::kClose);
}

bool FaultyFileOperations::MoveOver(const std::string& from, const std::string& to) {
  if (Fails(EnCall::kMove) || files.count(from) == 0 || from == m_strOpenPath) return false;
  files[to] = files[from];
  files.erase(from);
  return true;
}

bool FaultyFileOperations::Remove(const std::string& path) { return files.erase(path) != 0; }
