#pragma once
// Bytes the process holds on the heap right now, so that a test can see a block that nothing
// frees any more: the sanitizer's own count in a sanitizer build, glibc's otherwise. glibc
// counts the blocks parked in its per-thread cache as held, so its figure is exact only with
// that cache off (GLIBC_TUNABLES=glibc.malloc.tcache_count=0, which ctest sets).
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BEL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BEL_TEST_ASAN 1
#endif

#ifdef BEL_TEST_ASAN
#include <sanitizer/allocator_interface.h>
inline std::size_t LiveHeapBytes() { return __sanitizer_get_current_allocated_bytes(); }
inline bool LiveHeapIsExact() { return true; }
#else
#include <malloc.h>
inline std::size_t LiveHeapBytes() { return mallinfo2().uordblks; }
inline bool LiveHeapIsExact() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables != nullptr && std::strstr(tunables, "glibc.malloc.tcache_count=0") != nullptr;
}
#endif
