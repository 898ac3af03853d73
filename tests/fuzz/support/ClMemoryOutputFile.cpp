/*
 * Keeps written bytes in memory: Open clears earlier bytes and requests, Write appends only while
 * open, and Close just marks it closed.
 */
#include "ClMemoryOutputFile.h"

bool ClMemoryOutputFile::Open(const std::string&) {
  m_open = true;
  m_bytes.clear();
  m_requests.clear();
  return true;
}

bool ClMemoryOutputFile::Write(const char* data, std::size_t size) {
  if (!m_open) return false;
  m_requests.emplace_back(data, size);
  m_bytes.append(data, size);
  return true;
}

bool ClMemoryOutputFile::Close() {
  m_open = false;
  return true;
}

bool ClMemoryOutputFile::IsOpen() const { return m_open; }
