#pragma once
#include <optional>
#include <string>

// Conversions between code page 932 and Unicode, used where text crosses into the system
// (W functions), into JSON (UTF-8) or onto a console.
namespace cp932 {

// The exact code page 932 form of UTF-16 text from outside (a path, a command line, a folder of
// the system), or nothing when some character has none. A look-alike is never taken: a path
// with "ü" or "¥" must not turn into another path with "u" or "\".
[[nodiscard]] std::optional<std::string> FromUtf16(const std::wstring& text);
// For text that is only shown or compared for display: a character without an exact form
// becomes '?', which no path accepts.
std::string FromUtf16ForDisplay(const std::wstring& text);

std::wstring ToUtf16(const std::string& text);
std::string FromUtf8(const std::string& text);
std::string ToUtf8(const std::string& text);

}  // namespace cp932
