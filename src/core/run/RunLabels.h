#pragma once
#include <cstdint>
#include <string>

// The company name label of the conditions dialog: " %s" with at most kCompanyLabelMaxBytes
// bytes of the name, cut at a character boundary.
constexpr std::size_t kCompanyLabelMaxBytes = 49;
std::string FormatCompanyLabel(const std::string& companyName);

// The fiscal year label " yyyy/mm/dd～yyyy/mm/dd" from two yyyymmdd dates.
std::string FormatPeriodLabel(int32_t startDate, int32_t endDate);
