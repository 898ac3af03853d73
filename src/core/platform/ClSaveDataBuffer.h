#pragma once
#include <cstddef>

#ifdef _WIN32
#include <objbase.h>
#else
#include <cstdlib>
#endif

// Owns a saved-statement text that the accounting library hands over. The library takes it
// from the task allocator and wants it back there; the native build's library (the stand-in)
// takes it from malloc.
class ClSaveDataBuffer {
public:
  ClSaveDataBuffer() = default;
  ~ClSaveDataBuffer() { Release(); }
  ClSaveDataBuffer(const ClSaveDataBuffer&) = delete;
  ClSaveDataBuffer& operator=(const ClSaveDataBuffer&) = delete;

  // Where the library writes the buffer's address; anything held before is released first.
  unsigned char** Receive() {
    Release();
    return &m_pBuffer;
  }
  const unsigned char* Get() const { return m_pBuffer; }
  void Release() {
    if (m_pBuffer == nullptr) return;
#ifdef _WIN32
    CoTaskMemFree(m_pBuffer);
#else
    std::free(m_pBuffer);
#endif
    m_pBuffer = nullptr;
  }

private:
  unsigned char* m_pBuffer = nullptr;
};
