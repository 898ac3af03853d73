#pragma once
#include <string>

// Where the run's trace lines go (see ClRunTrace): Windows' debug output in the program, a
// recorder in tests. A line is code page 932 text without a line end.
class ClTraceSink {
public:
  virtual ~ClTraceSink() = default;
  virtual void Write(const std::string& line) = 0;
};
