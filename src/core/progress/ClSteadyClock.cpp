/*
 * Reads the steady clock, cut down to whole microseconds since its epoch.
 */
#include "progress/ClSteadyClock.h"

std::chrono::microseconds ClSteadyClock::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}
