#pragma once
#include <cstddef>
#include <string>

// An edit limited in bytes of code page 932, as the system's original edit control counted its
// limit. (Win32's own limit counts UTF-16 characters, which lets a Japanese text grow to twice
// the bytes.)

// The most bytes the output path edit holds.
constexpr std::size_t kOutputPathMaxBytes = 255;

// What the edit keeps after a change.
struct LimitedEdit {
  std::string text;
  std::size_t caretChars = 0;  // the caret, in characters from the start, after what was kept
};

// The text an edit keeps when a change turned before into after. Within maxBytes that is after
// itself. Beyond, the characters the change inserted are kept only as far as they fit, whole
// characters only, the way an edit refuses typing past its limit; what the change removed
// stays removed, so a text already over the limit can always be shortened.
LimitedEdit LimitEditedText(const std::string& before, const std::string& after, std::size_t maxBytes);
