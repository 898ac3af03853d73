#pragma once
#include <cstddef>
#include <cstdint>

class ClProgressTarget;

// The run's phases in the order they come, each named after the moment its step is made.
enum class EnRunPhase {
  AggregationEntered,  // the aggregation starts
  SumObjectReady,      // the account-sum object is made
  RecordCountKnown,    // the library has counted the account records; a sweep per record follows
  WalkFinished,        // every record is aggregated
  SystemWritten,       // the report's SYSTEM section is written
  BasicWritten,        // BASIC is written
  DataWritten,         // DATA, the statements, is written
};

// The stretch of the main bar, in per mille of the whole run, that a phase's step moves through.
struct PhaseRange {
  EnRunPhase phase;
  int16_t from;
  int16_t to;
};

// The main bar's layout, the one place it is written down: the aggregation moves the first half,
// the report the second. Each range starts where the one before ends, and the dialog steps both
// ends, so a shared boundary is stepped twice: the bar reaches its top a few steps early and
// stays there, while the caption follows the values up to the last one.
inline constexpr PhaseRange kRunPhases[] = {
    {EnRunPhase::AggregationEntered, 0, 100}, {EnRunPhase::SumObjectReady, 100, 300},
    {EnRunPhase::RecordCountKnown, 300, 400}, {EnRunPhase::WalkFinished, 400, 500},
    {EnRunPhase::SystemWritten, 500, 600},    {EnRunPhase::BasicWritten, 600, 700},
    {EnRunPhase::DataWritten, 700, 1000},
};

// The table lists the phases in their order, so a phase's row is found by its place.
constexpr bool PhasesInOrder() {
  std::size_t place = 0;
  for (const PhaseRange& range : kRunPhases) {
    if (static_cast<std::size_t>(range.phase) != place++) return false;
  }
  return true;
}
static_assert(PhasesInOrder(), "kRunPhases lists every phase once, in the order of EnRunPhase");

constexpr PhaseRange RangeOf(EnRunPhase phase) { return kRunPhases[static_cast<std::size_t>(phase)]; }

// Moves the main bar through the phase's range; nothing without a target.
void StepPhase(ClProgressTarget* target, EnRunPhase phase);
