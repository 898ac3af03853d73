/*
 * Splits the host's text at its first three commas. Each of the first three fields is read as a
 * decimal number, and everything after the third comma is taken as the path.
 */
#include "run/HostCommandLine.h"

#include "text/Decimal.h"

bool ParseHostCommandLine(const std::string& text, HostHandshake& handshake) {
  if (text.empty()) return false;
  const std::size_t first = text.find(',');
  if (first == std::string::npos) return false;
  handshake.hostWnd = static_cast<uint32_t>(ParseDecimal(text.substr(0, first)));

  const std::size_t second = text.find(',', first + 1);
  if (second == std::string::npos) return false;
  handshake.hostMsg = static_cast<uint32_t>(ParseDecimal(text.substr(first + 1, second - first - 1)));

  const std::size_t third = text.find(',', second + 1);
  if (third == std::string::npos) return false;
  const int32_t function = ParseDecimal(text.substr(second + 1, third - second - 1));
  // Only the low 16 bits survive: a function number read as 65539 is stored as 3.
  handshake.functionNo = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(function) & 0xFFFFu));

  // A handshake that ends at its third comma leaves hostPath as it was.
  if (third + 1 < text.size()) handshake.hostPath = text.substr(third + 1);
  return true;
}
