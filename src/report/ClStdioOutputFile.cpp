/*
 * Writes the report's bytes to a stdio file opened in binary mode with buffering off, so each
 * Write reaches fwrite directly and CRLF line ends pass unchanged.
 */
#include "report/ClStdioOutputFile.h"

ClStdioOutputFile::~ClStdioOutputFile() { Close(); }

bool ClStdioOutputFile::Open(const std::string& path) {
  Close();
  m_pFile = std::fopen(path.c_str(), "wb");
  if (m_pFile != nullptr) std::setvbuf(m_pFile, nullptr, _IONBF, 0);
  return m_pFile != nullptr;
}

bool ClStdioOutputFile::Write(const char* data, std::size_t size) {
  if (m_pFile == nullptr) return false;
  return std::fwrite(data, 1, size, m_pFile) == size;
}

void ClStdioOutputFile::Close() {
  if (m_pFile != nullptr) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
}
