/*
 * Builds the conditions dialog's two header labels, each starting with a space: the company name
 * cut to whole code page 932 characters, and the fiscal year range drawn from two yyyymmdd dates.
 */
#include "run/RunLabels.h"

#include <cstdio>

#include "text/Cp932.h"

std::string FormatCompanyLabel(const std::string& companyName) {
  // The leading space plus at most 49 name bytes keeps the label at 50 bytes or fewer, and a
  // double-byte character that would cross the limit is dropped whole.
  return " " + cp932::CutAtCharBoundary(companyName, kCompanyLabelMaxBytes);
}

std::string FormatPeriodLabel(int32_t startDate, int32_t endDate) {
  char buffer[96];
  // Example: 20240401 and 20250331 give " 2024/04/01～2025/03/31"; snprintf truncates at the
  // buffer's end rather than overflowing if odd dates widen the fields.
  std::snprintf(buffer, sizeof(buffer), " %04d/%02d/%02d～%04d/%02d/%02d", static_cast<int>(startDate / 10000),
                static_cast<int>(startDate % 10000 / 100), static_cast<int>(startDate % 100),
                static_cast<int>(endDate / 10000), static_cast<int>(endDate % 10000 / 100),
                static_cast<int>(endDate % 100));
  return buffer;
}
