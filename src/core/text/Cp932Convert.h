#pragma once
#include <string>

// Conversions between code page 932 and Unicode, used where text crosses into the system
// (W functions), into JSON (UTF-8) or onto a console.
namespace cp932 {

// Characters without a code page 932 form become '?'.
std::string FromUtf16(const std::wstring& text);
std::wstring ToUtf16(const std::string& text);
std::string FromUtf8(const std::string& text);
std::string ToUtf8(const std::string& text);

}  // namespace cp932
