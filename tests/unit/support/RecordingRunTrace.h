#pragma once
#include <string>
#include <vector>

#include "trace/ClRunTrace.h"
#include "trace/ClTraceSink.h"

// Listens to the run's trace while it lives and keeps its lines, each beginning with the program
// name kProgram; the sink that listened before comes back afterwards.
class RecordingRunTrace : public ClTraceSink {
public:
  static constexpr char kProgram[] = "Bel";

  RecordingRunTrace() : m_listening(*this, kProgram) {}
  void Write(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;

private:
  ClRunTrace::Listening m_listening;
};
