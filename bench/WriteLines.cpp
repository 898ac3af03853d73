/*
 * Writes each string with its own fwrite to an unbuffered file, keeps writing after a failure, and
 * returns false if any write or the close failed.
 */
#include "WriteLines.h"

#include <cstdio>

bool WriteLines(const std::vector<std::string>& lines, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);
  bool written = true;
  for (const std::string& line : lines) written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && written;
  return std::fclose(file) == 0 && written;
}
