#pragma once
#include "progress/ClMonotonicClock.h"

// The system's steady clock.
class ClSteadyClock : public ClMonotonicClock {
public:
  std::chrono::microseconds Now() override;
};
