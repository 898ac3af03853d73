#pragma once
#include <chrono>

// A clock that never goes back: what decides when the progress dialog paints again. The
// program reads the system's steady clock; tests move time by hand.
class ClMonotonicClock {
public:
  virtual ~ClMonotonicClock() = default;
  virtual std::chrono::microseconds Now() = 0;
};
