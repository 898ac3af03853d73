#pragma once
#include <string>
#include <vector>

#include "progress/ClProgressTarget.h"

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
