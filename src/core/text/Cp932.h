#pragma once
#include <cstddef>
#include <string>

// Code page 932 (Shift_JIS) byte classification and safe cutting. Our own tables, so that
// path and text logic never depends on the machine's locale.
namespace cp932 {

// 0x81-0x9F and 0xE0-0xFC begin a double-byte character.
bool IsLeadByte(unsigned char byte);
// 0x40-0x7E and 0x80-0xFC may follow a lead byte.
bool IsTrailByte(unsigned char byte);

// Length of the character that starts at index: 2 for a lead byte followed by a trail byte,
// otherwise 1 (a lead byte at the end or before a non-trail byte counts as a single byte).
std::size_t CharLength(const std::string& text, std::size_t index);

// The longest prefix of text that holds whole characters and at most maxBytes bytes.
std::string CutAtCharBoundary(const std::string& text, std::size_t maxBytes);

// True when the last byte of text is a backslash that is a separator of its own, not the
// second byte of a double-byte character.
bool EndsWithSeparator(const std::string& text);

}  // namespace cp932
