#include "CapturedLines.h"

#include <cstdio>

bool CapturedLines::Open(const std::string&) {
  m_lines.clear();
  m_open = true;
  return true;
}

bool CapturedLines::Write(const char* data, std::size_t size) {
  if (!m_open) return false;
  m_lines.emplace_back(data, size);
  return true;
}

std::string CapturedLines::Bytes() const {
  std::string bytes;
  for (const std::string& line : m_lines) bytes += line;
  return bytes;
}

bool WriteLines(const std::vector<std::string>& lines, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);
  bool written = true;
  for (const std::string& line : lines) written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && written;
  return std::fclose(file) == 0 && written;
}
