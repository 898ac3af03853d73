#pragma once
#include <cstddef>
#include <cstring>
#include <string>

#include "text/Cp932.h"

// Text helpers of the stand-in: code page 932 into fixed record fields, the package-name token,
// and UTF-8 <-> wide text for paths and message boxes (UTF-16 on Windows).
class ClStandinText {
public:
  // Copies cp932 into a record field, cut at a character boundary so that the terminating zero
  // fits. The rest of the field is zeroed.
  template <std::size_t N>
  static void CopyToField(char (&field)[N], const std::string& cp932Text) {
    static_assert(N > 0, "a field holds at least its terminating zero");
    const std::string cut = cp932::CutAtCharBoundary(cp932Text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, cut.data(), cut.size());
  }

  // Reads a zero-terminated field of at most maxBytes bytes without reading past them.
  static std::string FromField(const char* field, std::size_t maxBytes);

  // Replaces every occurrence of token that starts on a character boundary of the cp932 text.
  static std::string ReplaceToken(const std::string& cp932Text, const std::string& token,
                                  const std::string& replacement);

  // Malformed UTF-8 becomes U+FFFD.
  static std::wstring Utf8ToWide(const std::string& utf8);
  static std::string WideToUtf8(const std::wstring& wide);
};
