#pragma once
#include <string>

// Buffers that the libraries hand over to the caller. On Windows they come from the task
// allocator, so the program releases them with CoTaskMemFree; FreeText is the matching release
// for code (and native tests) that cannot name CoTaskMemFree.
class ClStandinMemory {
public:
  // A zero-terminated copy of bytes, or null when no memory is left.
  static unsigned char* AllocText(const std::string& bytes);
  static void FreeText(void* buffer);
};
