#pragma once
#include <cstddef>
#include <string>

// The company name in full width, as the tax filing application shows it: ASCII, the space and
// half-width katakana (a voiced or semi-voiced mark joined to its letter where a composed
// letter exists) become their full-width code page 932 forms, control bytes other than the tab
// the full-width space; everything else is kept.
std::string ToFullWidth(const std::string& text);

// The full-width company name of the report. A name shorter than kNameWholeBelowBytes bytes is
// written whole; a longer one is cut to the whole characters that fit in kNameMaxBytes bytes.
constexpr std::size_t kNameWholeBelowBytes = 31;
constexpr std::size_t kNameMaxBytes = 63;
std::string FullWidthCompanyName(const std::string& name);
