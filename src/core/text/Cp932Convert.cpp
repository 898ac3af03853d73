/*
 * Converts between code page 932 and Unicode. On Windows it uses the system's code page functions;
 * elsewhere it uses iconv with a per-character round trip. Both builds expose the same functions.
 * FromUtf16 refuses text in which any character lacks an exact code page 932 form.
 * FromUtf16ForDisplay puts '?' in its place. The UTF-8 conversions pass through UTF-16 on Windows,
 * while the iconv build converts directly.
 */
#include "text/Cp932Convert.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#endif

namespace cp932 {

#ifdef _WIN32
namespace {
constexpr UINT kCodePage932 = 932;

std::wstring Widen(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call passes no buffer and only measures the wide length; the second call fills a
  // string of exactly that size.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

// Characters without an exact form become the default character '?'; usedDefault tells whether
// that happened. No best fit: a look-alike would name another file.
std::string Narrow(UINT codePage, const std::wstring& text, BOOL* usedDefault) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  // For CP_UTF8 the flags must be 0 and the used-default pointer must be null, which is why the
  // UTF-8 callers pass nullptr.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  // Measures first, then converts into a string of exactly the measured length, so no terminator
  // is included.
  const int length = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), size, narrow.data(), length, nullptr, usedDefault);
  return narrow;
}
}  // namespace

std::optional<std::string> FromUtf16(const std::wstring& text) {
  BOOL usedDefault = FALSE;
  std::string narrow = Narrow(kCodePage932, text, &usedDefault);
  // Any substituted default character makes the whole conversion fail, so a path never silently
  // turns into a different one.
  if (usedDefault) return std::nullopt;
  return narrow;
}
std::string FromUtf16ForDisplay(const std::wstring& text) { return Narrow(kCodePage932, text, nullptr); }
std::wstring ToUtf16(const std::string& text) { return Widen(kCodePage932, text); }
// Goes from UTF-8 to UTF-16 and then to code page 932, without reporting characters that took the
// default.
std::string FromUtf8(const std::string& text) { return Narrow(kCodePage932, Widen(CP_UTF8, text), nullptr); }
std::string ToUtf8(const std::string& text) { return Narrow(CP_UTF8, Widen(kCodePage932, text), nullptr); }

#else

namespace {
// Converts with iconv; an input sequence that cannot be converted becomes '?'.
std::string Convert(const char* to, const char* from, const std::string& text, std::size_t unitSize) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  // Converts in 256-byte chunks, appending what each call produced; E2BIG only means the chunk
  // filled up, so the loop simply runs again.
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof(buffer);
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof(buffer) - outLeft);
    // Any other failure (an invalid or incomplete sequence) would stall the loop, so the bad input
    // is stepped over.
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // Skip one unit of the offending input and mark it.
      const std::size_t skip = inLeft < unitSize ? inLeft : unitSize;
      in += skip;
      inLeft -= skip;
      const char question[] = "?";
      char* qIn = const_cast<char*>(question);
      std::size_t qLeft = 1;
      // The '?' is converted from ASCII into the target encoding, so it has the right width there,
      // for example four bytes in UTF-32LE.
      iconv_t back = iconv_open(to, "ASCII");
      char qBuffer[8];
      char* qOut = qBuffer;
      std::size_t qOutLeft = sizeof(qBuffer);
      iconv(back, &qIn, &qLeft, &qOut, &qOutLeft);
      iconv_close(back);
      out.append(qBuffer, sizeof(qBuffer) - qOutLeft);
    }
  }
  iconv_close(cd);
  return out;
}

// Bounds of UTF-16 surrogates and of Unicode itself, used to combine pairs and to reject values
// that are not characters.
constexpr unsigned long kHighSurrogateFirst = 0xD800;
constexpr unsigned long kLowSurrogateFirst = 0xDC00;
constexpr unsigned long kSurrogateLast = 0xDFFF;
constexpr unsigned long kLastCodePoint = 0x10FFFF;
constexpr unsigned long kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;

// Standard UTF-8 encoding by range; for example, U+00E9 gives 0xC3 0xA9, that is 0xC0|0x03 and
// 0x80|0x29.
void AppendUtf8(unsigned long code, std::string& utf8) {
  if (code < 0x80) {
    utf8 += static_cast<char>(code);
  } else if (code < 0x800) {
    utf8 += static_cast<char>(0xC0 | (code >> 6));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    utf8 += static_cast<char>(0xE0 | (code >> 12));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | (code >> 18));
    utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The code page 932 form of one character, when it has one that reads back as the same
// character. The C library's table also takes some look-alikes one way (U+301C, U+2212, U+00A5
// ...); reading back refuses them, as Windows does without best fit.
bool AppendExactCharacter(unsigned long code, std::string& out) {
  // A lone surrogate or a value past U+10FFFF has no encoding, so it is refused before iconv ever
  // sees it.
  if (code > kLastCodePoint || (code >= kHighSurrogateFirst && code <= kSurrogateLast)) return false;
  std::string utf8;
  AppendUtf8(code, utf8);
  const std::string narrow = FromUtf8(utf8);
  // The round trip rejects one-way mappings: if the code page 932 bytes read back as a different
  // character, the character is refused.
  if (ToUtf8(narrow) != utf8) return false;
  out += narrow;
  return true;
}

// Reads the text as UTF-16 is read (a surrogate pair is one character) and converts each
// character exactly or puts '?' in its place; false when any character took the '?'.
bool NarrowEach(const std::wstring& text, std::string& out) {
  bool exact = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto code = static_cast<unsigned long>(text[i]);
    // A high surrogate is combined only when a low surrogate follows it. Otherwise it stays a lone
    // surrogate, which AppendExactCharacter refuses, so it becomes '?'.
    if (code >= kHighSurrogateFirst && code < kLowSurrogateFirst && i + 1 < text.size()) {
      const auto low = static_cast<unsigned long>(text[i + 1]);
      if (low >= kLowSurrogateFirst && low <= kSurrogateLast) {
        // Example: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = kFirstSupplementary + ((code - kHighSurrogateFirst) << kSurrogateBits) + (low - kLowSurrogateFirst);
        ++i;
      }
    }
    // A refused character does not stop the walk: every character still produces output, and only
    // the flag records the loss.
    if (!AppendExactCharacter(code, out)) {
      out += '?';
      exact = false;
    }
  }
  return exact;
}

}  // namespace

std::optional<std::string> FromUtf16(const std::wstring& text) {
  std::string narrow;
  if (!NarrowEach(text, narrow)) return std::nullopt;
  return narrow;
}

std::string FromUtf16ForDisplay(const std::wstring& text) {
  std::string narrow;
  // The exactness flag is ignored here, so the '?' substitutions stay in the returned text.
  NarrowEach(text, narrow);
  return narrow;
}

std::wstring ToUtf16(const std::string& text) {
  const std::string utf32 = Convert("UTF-32LE", "CP932", text, 1);
  std::wstring wide;
  // Each UTF-32LE unit is four little-endian bytes; only the low three are read, which is enough
  // for every code point up to U+10FFFF. A trailing partial unit is dropped by the loop bound.
  for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
    const unsigned long code = static_cast<unsigned char>(utf32[i]) |
                               (static_cast<unsigned long>(static_cast<unsigned char>(utf32[i + 1])) << 8) |
                               (static_cast<unsigned long>(static_cast<unsigned char>(utf32[i + 2])) << 16);
    wide += static_cast<wchar_t>(code);
  }
  return wide;
}

std::string FromUtf8(const std::string& text) { return Convert("CP932", "UTF-8", text, 1); }
std::string ToUtf8(const std::string& text) { return Convert("UTF-8", "CP932", text, 1); }

#endif

}  // namespace cp932
