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
  const struct {
    int32_t start;
    int32_t end;
    const char* label;
  } cases[] = {
      {20240401, 20250331, " 2024/04/01～2025/03/31"},
      {20231021, 20241020, " 2023/10/21～2024/10/20"},  // a 20th closing: two-digit months and days
      {20240101, 20241231, " 2024/01/01～2024/12/31"},
      {20240601, 20240630, " 2024/06/01～2024/06/30"},  // a year of one month
      {19991216, 20001215, " 1999/12/16～2000/12/15"},
      {0, 0, " 0000/00/00～0000/00/00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.label, FormatPeriodLabel(c.start, c.end)) << c.start;
}

}  // namespace
