/*
 * Walks CP932 text one character at a time to find double-byte characters, so a separator is
 * appended only after a whole character.
 */
#include "conditions/PathOperations.h"

#include "text/Cp932.h"

bool IsInDoubleByteChar(const std::string& text, std::size_t index) {
  std::size_t position = 0;
  while (position < text.size() && position <= index) {
    const std::size_t length = cp932::CharLength(text, position);
    if (length == 2 && (index == position || index == position + 1)) return true;
    position += length;
  }
  return false;
}

bool AppendPathSeparator(std::string& path, std::size_t capacity) {
  if (path.empty()) return false;
  // Checked before back(): a double-byte character's second byte may equal '\\'.
  if (IsInDoubleByteChar(path, path.size() - 1)) {
    if (path.size() + 1 < capacity) path += '\\';
    return true;
  }
  if (path.back() == '\\') return true;
  if (path.size() + 1 >= capacity) return false;
  path += '\\';
  return true;
}
