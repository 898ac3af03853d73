/*
 * Makes zero-terminated copies of texts with the task allocator on Windows and malloc elsewhere.
 * FreeText releases them with the matching function, so each buffer goes back through FreeText or
 * the allocator that made it.
 */
#include "ClStandinMemory.h"

#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <objbase.h>
#endif

unsigned char* ClStandinMemory::AllocText(const std::string& bytes) {
  // One extra byte holds the terminator; an empty text gives a one-byte buffer.
  const std::size_t size = bytes.size() + 1;
#ifdef _WIN32
  auto* buffer = static_cast<unsigned char*>(CoTaskMemAlloc(size));
#else
  auto* buffer = static_cast<unsigned char*>(std::malloc(size));
#endif
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return buffer;
}

void ClStandinMemory::FreeText(void* buffer) {
#ifdef _WIN32
  CoTaskMemFree(buffer);
#else
  std::free(buffer);
#endif
}
