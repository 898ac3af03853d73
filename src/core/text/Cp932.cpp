/*
 * Classifies code page 932 bytes from fixed ranges and uses that to walk text one character at a
 * time. Walking from the start is necessary, because a trail byte can take the value of an ASCII
 * byte, including the backslash. The cutter and the separator test both step with CharLength.
 */
#include "text/Cp932.h"

namespace cp932 {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::size_t CharLength(const std::string& text, std::size_t index) {
  // The bounds check keeps a lead byte in the final position from reading past the text.
  if (index + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[index])) &&
      IsTrailByte(static_cast<unsigned char>(text[index + 1]))) {
    return 2;
  }
  return 1;
}

std::string CutAtCharBoundary(const std::string& text, std::size_t maxBytes) {
  std::size_t end = 0;
  // Example: for "ab" followed by a two-byte character with maxBytes 3, next becomes 4 at the
  // third character, so "ab" is returned.
  while (end < text.size()) {
    const std::size_t next = end + CharLength(text, end);
    if (next > maxBytes) break;
    end = next;
  }
  return text.substr(0, end);
}

bool EndsWithSeparator(const std::string& text) {
  // The whole text is scanned because the last byte alone can't tell a separator from a trail
  // byte: bytes 0x95 0x5C form one character and give false, while 0x41 0x5C give true.
  std::size_t index = 0;
  std::size_t lastStart = 0;
  bool lastIsSingle = false;
  while (index < text.size()) {
    const std::size_t length = CharLength(text, index);
    lastStart = index;
    lastIsSingle = (length == 1);
    index += length;
  }
  return !text.empty() && lastIsSingle && text[lastStart] == '\\';
}

}  // namespace cp932
