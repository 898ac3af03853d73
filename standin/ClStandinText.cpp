/*
 * Converts between UTF-8 and wide strings one code point at a time through DecodeUtf8 and
 * EncodeUtf8, which share the kLeadForms table of multi-byte lead shapes. Where wchar_t has two
 * bytes, code points above U+FFFF become surrogate pairs on the way in and are joined on the way
 * out. Malformed input in either direction becomes U+FFFD instead of failing. It also reads
 * bounded record fields and replaces tokens in cp932 text, stepping over whole cp932 characters.
 */
#include "ClStandinText.h"

#include <cstdint>
#include <iterator>
#include <type_traits>

namespace {

constexpr char32_t kReplacementChar = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr unsigned char kSixBits = 0x3F;
constexpr int kSixBitShift = 6;

bool IsContinuation(unsigned char byte) { return (byte & kContinuationMask) == kContinuationTag; }

// Lead bytes of the multi-byte UTF-8 forms: the bits that mark the form, the sequence length,
// and the smallest code point the form may carry (smaller ones are overlong).
struct LeadForm {
  unsigned char mask;
  unsigned char tag;
  int length;
  char32_t smallest;
};
constexpr LeadForm kLeadForms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, kSupplementaryFirst},
};
constexpr unsigned char kAsciiLimit = 0x80;

// Decodes one UTF-8 sequence at index; advances index past it (one byte when malformed).
char32_t DecodeUtf8(const std::string& text, std::size_t* index) {
  // Callers keep *index below the size, so the lead byte read here is in range.
  const auto lead = static_cast<unsigned char>(text[*index]);
  if (lead < kAsciiLimit) {
    ++*index;
    return lead;
  }
  for (const LeadForm& form : kLeadForms) {
    if ((lead & form.mask) != form.tag) continue;
    const auto length = static_cast<std::size_t>(form.length);
    // A sequence cut off by the end of the text counts as malformed: the break consumes only the
    // lead byte.
    if (*index + length > text.size()) break;
    // The lead's payload is the bits outside the mask; for example, 0xE3 under mask 0xF0 leaves
    // 0x3.
    char32_t code = lead & static_cast<unsigned char>(~form.mask);
    bool wellFormed = true;
    for (std::size_t i = 1; i < length && wellFormed; ++i) {
      const auto byte = static_cast<unsigned char>(text[*index + i]);
      wellFormed = IsContinuation(byte);
      // Six bits are added per continuation byte. For E3 81 82, code goes 0x3, then 0xC1, then
      // 0x3042.
      code = (code << kSixBitShift) | (byte & kSixBits);
    }
    if (!wellFormed) break;
    *index += length;
    const bool surrogate = code >= kSurrogateFirst && code <= kSurrogateLast;
    // Overlong forms, values above U+10FFFF and surrogates become U+FFFD but still consume the
    // whole sequence; C0 80 yields 0, which is below the two-byte minimum 0x80.
    return (code < form.smallest || code > kMaxCodePoint || surrogate) ? kReplacementChar : code;
  }
  // A lone continuation byte or a lead of 0xF8 or above matches no form and lands here.
  ++*index;
  return kReplacementChar;
}

void EncodeUtf8(char32_t code, std::string* out) {
  if (code < kAsciiLimit) {
    *out += static_cast<char>(code);
    return;
  }
  for (const LeadForm& form : kLeadForms) {
    // A form is skipped when the bits above its continuations exceed the lead's payload. 0x3042 >>
    // 6 is 0xC1, above 0x1F, so it is not two-byte; 0x3042 >> 12 is 0x3, within 0x0F, so it is E3
    // 81 82. The last, four-byte form takes the rest.
    const bool last = &form == &kLeadForms[std::size(kLeadForms) - 1];
    const int continuationBits = (form.length - 1) * kSixBitShift;
    if (!last && (code >> continuationBits) > static_cast<unsigned char>(~form.mask)) continue;
    *out += static_cast<char>(form.tag | (code >> continuationBits));
    for (int shift = continuationBits - kSixBitShift; shift >= 0; shift -= kSixBitShift) {
      *out += static_cast<char>(kContinuationTag | ((code >> shift) & kSixBits));
    }
    return;
  }
}

}  // namespace

// Stops at a zero byte or at maxBytes, whichever comes first, so a field filled to its full width
// without a terminator is still read within bounds.
std::string ClStandinText::FromField(const char* field, std::size_t maxBytes) {
  if (field == nullptr) return std::string();
  std::size_t length = 0;
  while (length < maxBytes && field[length] != '\0') ++length;
  return std::string(field, length);
}

std::string ClStandinText::ReplaceToken(const std::string& cp932Text, const std::string& token,
                                        const std::string& replacement) {
  // An empty token would match at every index without advancing, so the text comes back unchanged.
  if (token.empty()) return cp932Text;
  std::string out;
  std::size_t index = 0;
  while (index < cp932Text.size()) {
    if (cp932Text.compare(index, token.size(), token) == 0) {
      out += replacement;
      index += token.size();
      continue;
    }
    // Stepping by whole cp932 characters keeps a token from matching the trail byte of a
    // double-byte character.
    const std::size_t length = cp932::CharLength(cp932Text, index);
    out.append(cp932Text, index, length);
    index += length;
  }
  return out;
}

std::wstring ClStandinText::Utf8ToWide(const std::string& utf8) {
  std::wstring wide;
  std::size_t index = 0;
  while (index < utf8.size()) {
    const char32_t code = DecodeUtf8(utf8, &index);
    // U+1F600 gives offset 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is
    // 0xDC00 + 0x200 = 0xDE00.
    if (sizeof(wchar_t) == 2 && code >= kSupplementaryFirst) {
      const char32_t offset = code - kSupplementaryFirst;
      wide += static_cast<wchar_t>(kSurrogateFirst + (offset >> kSurrogateBits));
      wide += static_cast<wchar_t>(kLowSurrogateFirst + (offset & kSurrogateMask));
    } else {
      wide += static_cast<wchar_t>(code);
    }
  }
  return wide;
}

std::string ClStandinText::WideToUtf8(const std::wstring& wide) {
  std::string utf8;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Going through the unsigned type keeps a signed wchar_t from sign-extending into a huge code
    // point.
    auto code = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[i]));
    const bool high = code >= kSurrogateFirst && code < kLowSurrogateFirst;
    const bool low = code >= kLowSurrogateFirst && code <= kSurrogateLast;
    // A high surrogate followed by anything but a low one becomes U+FFFD, and the next unit is
    // then handled on its own; a high surrogate at the very end also becomes U+FFFD.
    if (high && i + 1 < wide.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide[i + 1]));
      if (next >= kLowSurrogateFirst && next <= kSurrogateLast) {
        code = kSupplementaryFirst + ((code - kSurrogateFirst) << kSurrogateBits) + (next - kLowSurrogateFirst);
        ++i;
      } else {
        code = kReplacementChar;
      }
    } else if (high || low || code > kMaxCodePoint) {
      code = kReplacementChar;
    }
    EncodeUtf8(code, &utf8);
  }
  return utf8;
}
