#pragma once
// A property of a fuzz target: when it does not hold, the input is a finding. The message goes
// to standard error and the process aborts, so that libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                              \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "property failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition); \
      std::abort();                                                                              \
    }                                                                                            \
  } while (false)
