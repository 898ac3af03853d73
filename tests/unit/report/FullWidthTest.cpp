#include <gtest/gtest.h>

#include <string>

#include "report/FullWidth.h"

namespace {

struct WidthCase {
  std::string text;
  std::string expected;
};

TEST(FullWidthTest, MapsAsciiSpaceAndHalfWidthKatakana) {
  const WidthCase cases[] = {
      {"ABC xyz 019", "ＡＢＣ　ｘｙｚ　０１９"},
      {"&<>\"'\\~", "＆＜＞\xFA\x57\xFA\x56＼～"},
      {"ｶﾞｷﾞｸﾞﾊﾟﾋﾟｳﾞ", "ガギグパピヴ"},
      {"ｱｲｳｴｵﾝｰ｡｢｣､･ｧｯ", "アイウエオンー。「」、・ァッ"},
      {"ｱﾞ", "ア゛"},       // no composed letter: the mark stands alone
      {"ﾞﾟ", "゛゜"},
      {"株式会社表", "株式会社表"},  // double-byte characters are kept, 0x5C trail byte included
      // Control bytes become full-width spaces; a tab stays as it is.
      {"ACME\x01", "ＡＣＭＥ　"},
      {"A\r\nB\tC\x1F", "Ａ　　Ｂ\tＣ　"},
      {"", ""},
  };
  for (const WidthCase& c : cases) EXPECT_EQ(c.expected, ToFullWidth(c.text)) << c.text;
}

TEST(FullWidthTest, CompanyNameIsCutToWholeCharacters) {
  // Shorter than 31 bytes: whole, even though the full-width form is longer than 63 bytes.
  const std::string thirty(30, 'a');
  EXPECT_EQ(60u, FullWidthCompanyName(thirty).size());
  // 31 bytes and more: the whole characters that fit in 63 bytes, never half of one.
  EXPECT_EQ(62u, FullWidthCompanyName(std::string(31, 'a')).size());
  EXPECT_EQ(62u, FullWidthCompanyName(std::string(40, 'a')).size());
  const std::string mixed = "b" + std::string(40, 'a');  // all double-byte after mapping
  EXPECT_EQ(62u, FullWidthCompanyName(mixed).size());
  EXPECT_EQ("ａ", FullWidthCompanyName(std::string(40, 'a')).substr(60));
}

TEST(FullWidthTest, CompanyNamesOf31To33BytesKeepWhatFitsIn63Bytes) {
  std::string wide31;  // 31 full-width letters: 62 bytes
  for (int i = 0; i < 31; ++i) wide31 += "ａ";
  const struct {
    const char* name;
    std::string company;
    std::string expected;
  } cases[] = {
      {"31 bytes, 62 converted", std::string(31, 'a'), wide31},
      {"32 bytes, 64 converted", std::string(32, 'a'), wide31},
      {"33 bytes, 66 converted", std::string(33, 'a'), wide31},
      // A tab stays one byte, so the converted name can end exactly at the limit.
      {"32 bytes, 63 converted", std::string(31, 'a') + "\t", wide31 + "\t"},
      {"33 bytes, 65 converted", "\t" + std::string(32, 'a'), "\t" + wide31},
      {"33 bytes, 64 converted", std::string(31, 'a') + "\t\t", wide31 + "\t"},
      // A double-byte character stays as it is; one that does not fit whole is left out.
      {"33 bytes ending in a kanji, 64 converted", std::string(31, 'a') + "表", wide31},
      {"33 bytes ending in a kanji, 63 converted", "\t" + std::string(30, 'a') + "表",
       "\t" + wide31.substr(0, 60) + "表"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, FullWidthCompanyName(c.company)) << c.name;
}

}  // namespace
