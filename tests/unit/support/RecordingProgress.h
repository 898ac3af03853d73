#pragma once
#include <string>
#include <vector>

#include "progress/ClProgressTarget.h"
#include "progress/RunPhases.h"

// Records the progress calls as "step from to", "cycle" and "show".
class RecordingProgress : public ClProgressTarget {
public:
  void StepProgress(int16_t nFrom, int16_t nTo) override {
    calls.push_back("step " + std::to_string(nFrom) + " " + std::to_string(nTo));
  }
  void CycleSubProgress() override { calls.push_back("cycle"); }
  void ShowLatestProgress() override { calls.push_back("show"); }
  std::vector<std::string> calls;
};

// The call a phase's step records, from the run's table.
inline std::string StepCall(EnRunPhase phase) {
  const PhaseRange range = RangeOf(phase);
  return "step " + std::to_string(range.from) + " " + std::to_string(range.to);
}
