#pragma once
// Window texts are UTF-16; what the host prints is UTF-8.
#include <string>

std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
