#pragma once
// Fuzz inputs that carry several texts hold them one after the other, each ended by a zero
// byte: none of these texts can hold a zero byte where the program meets them, and a seed is
// simply the fixture texts joined that way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> SplitFuzzInput(const uint8_t* data, std::size_t size, std::size_t parts) {
  std::vector<std::string> texts(parts);
  std::size_t part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && part + 1 < parts) {
      ++part;
      continue;
    }
    texts[part] += static_cast<char>(data[i]);
  }
  return texts;
}
