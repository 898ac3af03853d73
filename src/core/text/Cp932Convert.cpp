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
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(UINT codePage, const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}
}  // namespace

std::string FromUtf16(const std::wstring& text) { return Narrow(kCodePage932, text); }
std::wstring ToUtf16(const std::string& text) { return Widen(kCodePage932, text); }
std::string FromUtf8(const std::string& text) { return Narrow(kCodePage932, Widen(CP_UTF8, text)); }
std::string ToUtf8(const std::string& text) { return Narrow(CP_UTF8, Widen(kCodePage932, text)); }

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
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof(buffer);
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof(buffer) - outLeft);
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // Skip one unit of the offending input and mark it.
      const std::size_t skip = inLeft < unitSize ? inLeft : unitSize;
      in += skip;
      inLeft -= skip;
      const char question[] = "?";
      char* qIn = const_cast<char*>(question);
      std::size_t qLeft = 1;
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
}  // namespace

std::string FromUtf16(const std::wstring& text) {
  std::string utf8;
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned long>(c);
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
  return FromUtf8(utf8);
}

std::wstring ToUtf16(const std::string& text) {
  const std::string utf32 = Convert("UTF-32LE", "CP932", text, 1);
  std::wstring wide;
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
