/*
 * Caps an edit's text at a byte count of code page 932 by comparing the text before and after a
 * change, character by character. Only the run of characters the change inserted is trimmed.
 * Characters splits both texts with cp932::CharLength, so a double-byte character is kept or
 * dropped whole, never halved.
 */
#include "conditions/EditByteLimit.h"

#include <vector>

#include "text/Cp932.h"

namespace {

// The text split into its characters (one or two bytes each).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = cp932::CharLength(text, i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

LimitedEdit LimitEditedText(const std::string& before, const std::string& after, std::size_t maxBytes) {
  const std::vector<std::string> old = Characters(before);
  const std::vector<std::string> now = Characters(after);
  // The change replaced the characters between an unchanged beginning and an unchanged end.
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
  // The suffix is bounded by each size minus the prefix, so the common beginning and end never
  // overlap. For example, "abc" to "abXc" gives prefix 2 and suffix 1, with "X" inserted.
  std::size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  // The index in now just past the inserted characters; it is also the caret when everything fits.
  const std::size_t insertedEnd = now.size() - suffix;

  LimitedEdit limited;
  if (after.size() <= maxBytes) {
    limited.text = after;
    limited.caretChars = insertedEnd;
    return limited;
  }
  std::string head;
  for (std::size_t i = 0; i < prefix; ++i) head += now[i];
  std::string tail;
  for (std::size_t i = insertedEnd; i < now.size(); ++i) tail += now[i];

  std::size_t kept = prefix;
  std::string inserted;
  std::size_t used = head.size() + tail.size();
  // Inserted characters are taken in order while each whole one fits, and the first that does not
  // fit ends the loop. For example, with maxBytes 5, head "ab", tail "c" and a double-byte
  // character then "d" inserted, used starts at 3, the double-byte character makes 5, "d" would
  // make 6 and is dropped, and the caret is 3.
  while (kept < insertedEnd && used + now[kept].size() <= maxBytes) {
    used += now[kept].size();
    inserted += now[kept];
    ++kept;
  }
  limited.text = head + inserted + tail;
  limited.caretChars = kept;
  return limited;
}
