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

// Characters at the ends of the byte ranges: ム (0x83 0x80) has the trail byte right after the
// gap at 0x7F, 歃 (0x9F 0x5C) the last lead byte of the first range and the separator's code.
const std::string kMu = "ム";
const std::string kSou = "歃";

TEST(Cp932Test, LeadAndTrailRangesEndWhereCodePage932Ends) {
  EXPECT_EQ(std::string("\x83\x80"), kMu);
  EXPECT_EQ(std::string("\x9F\x5C"), kSou);
  struct PairCase {
    unsigned char lead;
    unsigned char trail;
    std::size_t length;
  };
  const PairCase cases[] = {
      // Lead bytes at and just beyond both ends of both ranges, with a plain trail byte.
      {0x80, 0x40, 1}, {0x81, 0x40, 2}, {0x9F, 0x40, 2}, {0xA0, 0x40, 1},
      {0xDF, 0x40, 1}, {0xE0, 0x40, 2}, {0xFC, 0x40, 2}, {0xFD, 0x40, 1},
      // Trail bytes at and just beyond both ends of both ranges, after a plain lead byte.
      {0x88, 0x3F, 1}, {0x88, 0x40, 2}, {0x88, 0x7E, 2}, {0x88, 0x7F, 1},
      {0x88, 0x80, 2}, {0x88, 0xFC, 2}, {0x88, 0xFD, 1},
  };
  for (const PairCase& c : cases) {
    const std::string text{static_cast<char>(c.lead), static_cast<char>(c.trail)};
    SCOPED_TRACE(::testing::Message() << std::hex << int{c.lead} << " " << int{c.trail});
    EXPECT_EQ(c.length, cp932::CharLength(text, 0));
    EXPECT_EQ(c.length == 2, cp932::IsLeadByte(c.lead) && cp932::IsTrailByte(c.trail));
    // A cut in the middle of a character keeps none of it.
    EXPECT_EQ(c.length == 2 ? std::string() : text.substr(0, 1), cp932::CutAtCharBoundary(text, 1));
  }
}

TEST(Cp932Test, CharactersAtTheRangeEndsAreNeverSplitNorTakenForSeparators) {
  const CutCase cases[] = {
      {"a" + kMu + "b", 2, "a"},
      {"a" + kMu + "b", 3, "a" + kMu},
      {kSou + kSou, 3, kSou},
      {kMu + kSou, 3, kMu},
      {kSou + "\\", 2, kSou},
  };
  for (const CutCase& c : cases) EXPECT_EQ(c.expected, cp932::CutAtCharBoundary(c.text, c.maxBytes)) << c.text;
  EXPECT_FALSE(cp932::EndsWithSeparator("C:\\" + kSou));
  EXPECT_TRUE(cp932::EndsWithSeparator("C:\\" + kSou + "\\"));
  EXPECT_FALSE(cp932::EndsWithSeparator("C:\\" + kMu + kSou));
}

TEST(Cp932Test, ConversionsRoundTrip) {
  const std::string text = "決算書 - 集計条件～表";
  EXPECT_EQ(text, cp932::FromUtf16(cp932::ToUtf16(text)));
  EXPECT_EQ(text, cp932::FromUtf8(cp932::ToUtf8(text)));
  EXPECT_EQ(std::wstring(L"\u8868\uFF5E"), cp932::ToUtf16("表～"));
  EXPECT_EQ(std::string(u8"表"), std::string(cp932::ToUtf8(kHyo)));
}

}  // namespace
