#pragma once
#include <fstream>
#include <string>
#include <vector>

// The lines of the stand-in's call trace written into a test's folder.
inline std::vector<std::string> TraceLines(const std::string& folder) {
  std::ifstream file(folder + "/trace.txt");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  return lines;
}
