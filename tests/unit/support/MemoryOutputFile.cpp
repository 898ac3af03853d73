/*
 * Opening clears path, bytes and requests, so each opening starts a new file.
 */
#include "MemoryOutputFile.h"

bool MemoryOutputFile::Open(const std::string& openedPath) {
  path = openedPath;
  bytes.clear();
  requests.clear();
  m_open = !failOpen;
  return m_open;
}

bool MemoryOutputFile::Write(const char* data, std::size_t size) {
  if (!m_open) return false;
  // The failing request still adds an empty entry, so later writes count on.
  if (static_cast<int>(requests.size()) == failAtWrite) {
    requests.emplace_back();
    return false;
  }
  requests.emplace_back(data, size);
  bytes.append(data, size);
  return true;
}
