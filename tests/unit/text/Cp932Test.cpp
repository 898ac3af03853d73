#include <gtest/gtest.h>

#include <string>

#include "text/Cp932.h"
#include "text/Cp932Convert.h"

namespace {

// "表" is 0x95 0x5C in code page 932: its second byte is the backslash code.
const std::string kHyo = "表";

TEST(Cp932Test, SourceLiteralsAreCodePage932) {
  EXPECT_EQ(std::string("\x95\x5C"), kHyo);
  EXPECT_EQ(std::string("\x81\x60"), std::string("～"));
}

struct CutCase {
  std::string text;
  std::size_t maxBytes;
  std::string expected;
};

TEST(Cp932Test, CutAtCharBoundaryNeverSplitsACharacter) {
  const CutCase cases[] = {
      {"abc", 2, "ab"},
      {"a" + kHyo + "b", 2, "a"},
      {"a" + kHyo + "b", 3, "a" + kHyo},
      {kHyo + kHyo, 3, kHyo},
      {"", 5, ""},
      {"abc", 10, "abc"},
      {std::string("\x95"), 1, std::string("\x95")},  // a lone lead byte at the end counts as one byte
  };
  for (const CutCase& c : cases) EXPECT_EQ(c.expected, cp932::CutAtCharBoundary(c.text, c.maxBytes)) << c.text;
}

TEST(Cp932Test, EndsWithSeparatorIgnoresTrailByte5C) {
  EXPECT_TRUE(cp932::EndsWithSeparator("C:\\a\\"));
  EXPECT_FALSE(cp932::EndsWithSeparator("C:\\" + kHyo));
  EXPECT_TRUE(cp932::EndsWithSeparator("C:\\" + kHyo + "\\"));
  EXPECT_FALSE(cp932::EndsWithSeparator(""));
  EXPECT_FALSE(cp932::EndsWithSeparator("abc"));
}

TEST(Cp932Test, ConversionsRoundTrip) {
  const std::string text = "決算書 - 集計条件～表";
  EXPECT_EQ(text, cp932::FromUtf16(cp932::ToUtf16(text)));
  EXPECT_EQ(text, cp932::FromUtf8(cp932::ToUtf8(text)));
  EXPECT_EQ(std::wstring(L"\u8868\uFF5E"), cp932::ToUtf16("表～"));
  EXPECT_EQ(std::string(u8"表"), std::string(cp932::ToUtf8(kHyo)));
}

}  // namespace
