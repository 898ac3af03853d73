#pragma once
#include <cstdint>
#include <string>

// Decimal conversion as the C library's atoi/atol do it on a 32-bit Windows: leading white
// space skipped, an optional sign, digits up to the first other character; no digits gives 0.
// A value outside the 32-bit range saturates instead of being undefined.
int32_t ParseDecimal(const char* text);
inline int32_t ParseDecimal(const std::string& text) { return ParseDecimal(text.c_str()); }
