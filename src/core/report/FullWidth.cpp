/*
 * Converts code page 932 text one character at a time. Two-byte characters are copied, and single
 * bytes are looked up in tables indexed from the first byte of their range. A half-width letter
 * followed by a mark is first tried as one composed pair, and the company-name form then limits
 * the converted bytes.
 */
#include "report/FullWidth.h"

#include "text/Cp932.h"

namespace {

constexpr unsigned char kFirstAscii = 0x20;
constexpr unsigned char kLastAscii = 0x7E;
constexpr unsigned char kFirstKana = 0xA1;
constexpr unsigned char kLastKana = 0xDF;
// Control bytes other than the tab become the full-width space, as a space would.
constexpr unsigned char kTab = 0x09;
// The same two bytes as the first entry of the ASCII table, the one for 0x20.
constexpr char kFullWidthSpace[] = "\x81\x40";

// Full-width forms of 0x20 to 0x7E, in order.
const char* const kAsciiFullWidth[] = {
    "\x81\x40", "\x81\x49", "\xFA\x57", "\x81\x94", "\x81\x90", "\x81\x93", "\x81\x95", "\xFA\x56",
    "\x81\x69", "\x81\x6A", "\x81\x96", "\x81\x7B", "\x81\x43", "\x81\x7C", "\x81\x44", "\x81\x5E",
    "\x82\x4F", "\x82\x50", "\x82\x51", "\x82\x52", "\x82\x53", "\x82\x54", "\x82\x55", "\x82\x56",
    "\x82\x57", "\x82\x58", "\x81\x46", "\x81\x47", "\x81\x83", "\x81\x81", "\x81\x84", "\x81\x48",
    "\x81\x97", "\x82\x60", "\x82\x61", "\x82\x62", "\x82\x63", "\x82\x64", "\x82\x65", "\x82\x66",
    "\x82\x67", "\x82\x68", "\x82\x69", "\x82\x6A", "\x82\x6B", "\x82\x6C", "\x82\x6D", "\x82\x6E",
    "\x82\x6F", "\x82\x70", "\x82\x71", "\x82\x72", "\x82\x73", "\x82\x74", "\x82\x75", "\x82\x76",
    "\x82\x77", "\x82\x78", "\x82\x79", "\x81\x6D", "\x81\x5F", "\x81\x6E", "\x81\x4F", "\x81\x51",
    "\x81\x4D", "\x82\x81", "\x82\x82", "\x82\x83", "\x82\x84", "\x82\x85", "\x82\x86", "\x82\x87",
    "\x82\x88", "\x82\x89", "\x82\x8A", "\x82\x8B", "\x82\x8C", "\x82\x8D", "\x82\x8E", "\x82\x8F",
    "\x82\x90", "\x82\x91", "\x82\x92", "\x82\x93", "\x82\x94", "\x82\x95", "\x82\x96", "\x82\x97",
    "\x82\x98", "\x82\x99", "\x82\x9A", "\x81\x6F", "\x81\x62", "\x81\x70", "\x81\x60",
};

// Full-width forms of the half-width katakana 0xA1 to 0xDF, in order.
const char* const kKanaFullWidth[] = {
    "\x81\x42", "\x81\x75", "\x81\x76", "\x81\x41", "\x81\x45", "\x83\x92", "\x83\x40", "\x83\x42",
    "\x83\x44", "\x83\x46", "\x83\x48", "\x83\x83", "\x83\x85", "\x83\x87", "\x83\x62", "\x81\x5B",
    "\x83\x41", "\x83\x43", "\x83\x45", "\x83\x47", "\x83\x49", "\x83\x4A", "\x83\x4C", "\x83\x4E",
    "\x83\x50", "\x83\x52", "\x83\x54", "\x83\x56", "\x83\x58", "\x83\x5A", "\x83\x5C", "\x83\x5E",
    "\x83\x60", "\x83\x63", "\x83\x65", "\x83\x67", "\x83\x69", "\x83\x6A", "\x83\x6B", "\x83\x6C",
    "\x83\x6D", "\x83\x6E", "\x83\x71", "\x83\x74", "\x83\x77", "\x83\x7A", "\x83\x7D", "\x83\x7E",
    "\x83\x80", "\x83\x81", "\x83\x82", "\x83\x84", "\x83\x86", "\x83\x88", "\x83\x89", "\x83\x8A",
    "\x83\x8B", "\x83\x8C", "\x83\x8D", "\x83\x8F", "\x83\x93", "\x81\x4A", "\x81\x4B",
};

struct Composed {
  unsigned char letter;
  unsigned char mark;  // 0xDE voiced, 0xDF semi-voiced
  const char* fullWidth;
};

const Composed kComposed[] = {
    {0xB3, 0xDE, "\x83\x94"},
    {0xB6, 0xDE, "\x83\x4B"},
    {0xB7, 0xDE, "\x83\x4D"},
    {0xB8, 0xDE, "\x83\x4F"},
    {0xB9, 0xDE, "\x83\x51"},
    {0xBA, 0xDE, "\x83\x53"},
    {0xBB, 0xDE, "\x83\x55"},
    {0xBC, 0xDE, "\x83\x57"},
    {0xBD, 0xDE, "\x83\x59"},
    {0xBE, 0xDE, "\x83\x5B"},
    {0xBF, 0xDE, "\x83\x5D"},
    {0xC0, 0xDE, "\x83\x5F"},
    {0xC1, 0xDE, "\x83\x61"},
    {0xC2, 0xDE, "\x83\x64"},
    {0xC3, 0xDE, "\x83\x66"},
    {0xC4, 0xDE, "\x83\x68"},
    {0xCA, 0xDE, "\x83\x6F"},
    {0xCA, 0xDF, "\x83\x70"},
    {0xCB, 0xDE, "\x83\x72"},
    {0xCB, 0xDF, "\x83\x73"},
    {0xCC, 0xDE, "\x83\x75"},
    {0xCC, 0xDF, "\x83\x76"},
    {0xCD, 0xDE, "\x83\x78"},
    {0xCD, 0xDF, "\x83\x79"},
    {0xCE, 0xDE, "\x83\x7B"},
    {0xCE, 0xDF, "\x83\x7C"},
};

// Linear search that returns nullptr when the pair has no entry, for example a letter followed by
// anything but a listed mark.
const char* FindComposed(unsigned char letter, unsigned char mark) {
  for (const Composed& composed : kComposed) {
    if (composed.letter == letter && composed.mark == mark) return composed.fullWidth;
  }
  return nullptr;
}

}  // namespace

std::string ToFullWidth(const std::string& text) {
  std::string out;
  // Each input byte yields at most two output bytes, so doubling the size covers the output
  // without reallocation.
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    // CharLength decides whether this position starts a two-byte character, so a trailing byte is
    // never looked up as a single byte.
    const std::size_t length = cp932::CharLength(text, i);
    const auto byte = static_cast<unsigned char>(text[i]);
    if (length == 2) {
      out.append(text, i, 2);
    } else if (byte >= kFirstAscii && byte <= kLastAscii) {
      // The table holds one entry per byte from 0x20 to 0x7E: 'A' (0x41) takes index 0x41 - 0x20 =
      // 33.
      out += kAsciiFullWidth[byte - kFirstAscii];
    } else if (byte < kFirstAscii && byte != kTab) {
      out += kFullWidthSpace;
    } else if (byte >= kFirstKana && byte <= kLastKana) {
      const char* composed = nullptr;
      // Looks one byte ahead only when there is one; a letter at the end of the text falls back to
      // its own form.
      if (i + 1 < text.size()) composed = FindComposed(byte, static_cast<unsigned char>(text[i + 1]));
      if (composed != nullptr) {
        out += composed;
        // Both the letter and its mark are used up, so the mark is not converted again as a
        // character of its own.
        i += 2;
        continue;
      }
      // The table has 63 entries, one per byte from 0xA1 to 0xDF, so a lone mark 0xDE takes index
      // 61.
      out += kKanaFullWidth[byte - kFirstKana];
    } else {
      // Bytes outside the ranges, such as the tab or 0x7F, pass through unchanged.
      out += text[i];
    }
    i += length;
  }
  return out;
}

std::string FullWidthCompanyName(const std::string& name) {
  const std::string converted = ToFullWidth(name);
  // The test is on the input's size, not the converted size. A 30-byte name stays whole even at 60
  // converted bytes, while a 40-byte ASCII name converts to 80 bytes and is cut to the whole
  // characters that fit in 63.
  if (name.size() < kNameWholeBelowBytes) return converted;
  return cp932::CutAtCharBoundary(converted, kNameMaxBytes);
}
