/*
 * Steps a target through one phase's table range; for example, WalkFinished steps 400 to 500.
 */
#include "progress/RunPhases.h"

#include "progress/ClProgressTarget.h"

void StepPhase(ClProgressTarget* target, EnRunPhase phase) {
  if (target == nullptr) return;
  const PhaseRange range = RangeOf(phase);
  target->StepProgress(range.from, range.to);
}
