#include <gtest/gtest.h>

#include <string>

#include "run/RunLabels.h"

namespace {

TEST(RunLabelsTest, CompanyLabelKeepsAtMost49BytesOfWholeCharacters) {
  EXPECT_EQ(" 株式会社サンプル製作所", FormatCompanyLabel("株式会社サンプル製作所"));
  EXPECT_EQ(" ", FormatCompanyLabel(""));
  const std::string ascii(60, 'a');
  EXPECT_EQ(" " + std::string(49, 'a'), FormatCompanyLabel(ascii));
  // 25 double-byte characters are 50 bytes: the 25th does not fit whole.
  std::string wide;
  for (int i = 0; i < 25; ++i) wide += "表";
  EXPECT_EQ(" " + wide.substr(0, 48), FormatCompanyLabel(wide));
  EXPECT_EQ(" a" + wide.substr(0, 48), FormatCompanyLabel("a" + wide));
}

TEST(RunLabelsTest, PeriodLabelFormatsBothDates) {
  EXPECT_EQ(" 2024/04/01～2025/03/31", FormatPeriodLabel(20240401, 20250331));
  EXPECT_EQ(" 0000/00/00～0000/00/00", FormatPeriodLabel(0, 0));
}

}  // namespace
