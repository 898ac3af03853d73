// The host's command line: window, message, function and path, and the decimal fields in it.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "run/HostCommandLine.h"
#include "text/Decimal.h"

namespace {

// atol as a 32-bit Windows C library has it, over the C library's own 64-bit parser.
int32_t ReferenceDecimal(const std::string& text) {
  const std::string zeroEnded = text.c_str();
  errno = 0;
  const long long value = std::strtoll(zeroEnded.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(ParseDecimal(text) == ReferenceDecimal(text), "a decimal field reads as atol reads it");

  HostHandshake handshake;
  const bool complete = ParseHostCommandLine(text, handshake);
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  const std::size_t third = second == std::string::npos ? second : text.find(',', second + 1);
  FUZZ_CHECK(complete == (third != std::string::npos), "complete exactly with three commas");
  if (!complete) return 0;

  FUZZ_CHECK(handshake.hostWnd == static_cast<uint32_t>(ReferenceDecimal(text.substr(0, first))), "window field");
  FUZZ_CHECK(handshake.hostMsg == static_cast<uint32_t>(ReferenceDecimal(text.substr(first + 1, second - first - 1))),
             "message field");
  const int32_t function = ReferenceDecimal(text.substr(second + 1, third - second - 1));
  FUZZ_CHECK(static_cast<uint16_t>(handshake.functionNo) == static_cast<uint16_t>(function & 0xFFFF),
             "function number keeps its low 16 bits");
  // The host's path reaches the dialog whole, whatever its length.
  FUZZ_CHECK(handshake.hostPath == text.substr(third + 1), "the path is everything after the third comma");
  return 0;
}
