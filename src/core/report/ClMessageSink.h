#pragma once
#include <cstdint>
#include <string>

#include "platform/WindowHandle.h"

// The message-box style of the report's warnings (the system's MB_OK | MB_ICONWARNING).
constexpr uint32_t kMessageStyleWarningOk = 0x30;

// Where the report's message boxes go: the real message box in the program, a recorder in tests.
class ClMessageSink {
public:
  virtual ~ClMessageSink() = default;
  virtual int ShowMessage(HWND hOwner, const std::string& text, const std::string& caption, uint32_t style) = 0;
};
