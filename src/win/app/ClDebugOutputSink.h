#pragma once
#include "trace/ClTraceSink.h"

// The run's trace as Windows' debug output (OutputDebugStringW), which a viewer such as
// Sysinternals DebugView shows and nothing else keeps: the user sees no window and no file.
// Without a viewer or a debugger the system drops the line at once.
class ClDebugOutputSink : public ClTraceSink {
public:
  void Write(const std::string& line) override;
};
