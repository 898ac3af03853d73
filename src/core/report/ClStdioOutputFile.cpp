/*
 * Writes through an unbuffered stdio stream opened in binary mode, so bytes reach the file
 * untranslated. Open first closes any file already open, and Close reports whether fclose
 * succeeded.
 */
#include "report/ClStdioOutputFile.h"

ClStdioOutputFile::~ClStdioOutputFile() {
  // An owner that wants the verdict closes the file itself first.
  static_cast<void>(Close());
}

bool ClStdioOutputFile::Open(const std::string& path) {
  // The close result of any earlier file is dropped here.
  Close();
  m_pFile = std::fopen(path.c_str(), "wb");
  if (m_pFile != nullptr) std::setvbuf(m_pFile, nullptr, _IONBF, 0);
  return m_pFile != nullptr;
}

bool ClStdioOutputFile::Write(const char* data, std::size_t size) {
  if (m_pFile == nullptr) return false;
  return std::fwrite(data, 1, size, m_pFile) == size;
}

bool ClStdioOutputFile::Close() {
  if (m_pFile == nullptr) return true;
  const bool closed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  return closed;
}
