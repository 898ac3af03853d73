#pragma once
#include <cstdint>

// What the aggregation and the report writer move while they work: the main bar through
// per-mille positions of the whole run, and one sweep of the sub bar. The progress dialog is
// the real one; tests record the calls.
class ClProgressTarget {
public:
  virtual ~ClProgressTarget() = default;
  // Every per-mille value from nFrom to nTo, both included; nothing when nFrom > nTo.
  virtual void StepProgress(int16_t nFrom, int16_t nTo) = 0;
  virtual void CycleSubProgress() = 0;
  // Puts the latest state on screen now, before a message box comes up over the bars.
  virtual void ShowLatestProgress() = 0;
};
