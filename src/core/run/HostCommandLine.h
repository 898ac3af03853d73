#pragma once
#include <cstdint>
#include <string>

// Function number of a run that no host started.
constexpr int16_t kDefaultFunctionNo = 3;

// The handshake a host program passes on the command line: "window,message,function,path".
struct HostHandshake {
  uint32_t hostWnd = 0;                 // host window handle, as a 32-bit value
  uint32_t hostMsg = 0;                 // message number to post back
  int16_t functionNo = kDefaultFunctionNo;  // low 16 bits of the function number
  std::string hostPath;                 // output path fixed by the host; may be empty
};

// Reads the handshake. Each field is stored as soon as it is read; the answer is true only for
// a complete handshake (three commas). Text of any length is read whole.
[[nodiscard]] bool ParseHostCommandLine(const std::string& text, HostHandshake& handshake);
