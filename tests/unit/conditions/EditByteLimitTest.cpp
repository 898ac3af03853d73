// The output path edit holds at most 255 bytes of code page 932, however the text arrives.
#include <gtest/gtest.h>

#include <string>

#include "conditions/EditByteLimit.h"

namespace {

// caret counts characters, not bytes, so each double-byte character adds one.
struct LimitCase {
  const char* name;
  std::string before;
  std::string after;
  std::string kept;
  std::size_t caret;
};

TEST(EditByteLimitTest, ChangesBeyondTheByteLimitKeepOnlyWhatFits) {
  const std::string a253(253, 'a');
  const std::string a254(254, 'a');
  const std::string a255(255, 'a');
  const std::string hyo = "\x95\x5c";  // 表
  const std::string kanji128 = [] {
    std::string text;
    for (int i = 0; i < 128; ++i) text += "\x8a\xbf";  // 漢, 256 bytes in all
    return text;
  }();
  // Worked case "pasted in the middle": "C:\x.xml" takes 8 bytes, leaving 247. That is odd, so
  // only 246 bytes, 123 whole characters of 漢, are kept. The caret stands after them at 3 + 123 =
  // 126.
  const LimitCase cases[] = {
      {"within the limit", "C:\\", "C:\\a.xml", "C:\\a.xml", 8},
      {"a character typed at the limit", a255, a255 + "b", a255, 255},
      {"a double-byte character with one byte left", a254, a254 + hyo, a254, 254},
      {"a double-byte character with two bytes left", a253, a253 + hyo, a253 + hyo, 254},
      {"pasted text cut at a character boundary", "C:\\", "C:\\" + kanji128, "C:\\" + kanji128.substr(0, 252), 129},
      {"pasted in the middle", "C:\\x.xml", "C:\\" + kanji128 + "x.xml", "C:\\" + kanji128.substr(0, 246) + "x.xml", 126},
      {"a selection replaced by a longer paste", "C:\\old\\" + std::string(240, 'p') + ".xml",
       "C:\\new-and-longer\\" + std::string(240, 'p') + ".xml", "C:\\new-and\\" + std::string(240, 'p') + ".xml", 10},
      {"a text already too long is shortened", a255 + "bc", a255 + "b", a255 + "b", 256},
      {"nothing is added to a text already too long", a255 + "b", a255 + "bc", a255 + "b", 256},
  };
  for (const LimitCase& c : cases) {
    const LimitedEdit limited = LimitEditedText(c.before, c.after, kOutputPathMaxBytes);
    EXPECT_EQ(c.kept, limited.text) << c.name;
    EXPECT_EQ(c.caret, limited.caretChars) << c.name;
    // The byte bound is asserted only when the text before already fit. A text that was already
    // too long may stay as long as it was, as in the last two cases, where it stays 256 bytes.
    if (c.before.size() <= kOutputPathMaxBytes) {
      EXPECT_LE(limited.text.size(), kOutputPathMaxBytes) << c.name;
    }
  }
}

}  // namespace
