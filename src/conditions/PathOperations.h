#pragma once
#include <cstddef>
#include <string>

// Working paths hold at most 260 characters plus the terminating zero.
constexpr std::size_t kPathCapacity = 261;

// True when the byte at index is the first or the second byte of a double-byte character.
bool IsInDoubleByteChar(const std::string& text, std::size_t index);

// Makes the text end in a separator. Fails for an empty text and when a separator would not
// fit the capacity (capacity counts the terminating zero). A text ending in a double-byte
// character gets a separator when it fits and succeeds either way.
bool AppendPathSeparator(std::string& path, std::size_t capacity);
