// Text from outside (paths from the edit, the save dialog, the command line, the system's
// folders) becomes code page 932 exactly or not at all. The same table runs natively and under
// Wine, so the C library's table and Windows' own give the same verdicts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/Cp932Convert.h"

namespace {

// UTF-16 code units, as Windows hands them over; a surrogate pair stays two units.
std::wstring Units(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

struct ExactCase {
  const char* name;
  std::u16string_view utf16;
  std::optional<std::string> expected;  // nothing: refused
};

const ExactCase kCases[] = {
    {"plain path", u"C:\\out\\a.xml", std::string("C:\\out\\a.xml")},
    {"u with diaeresis (best fit: u)", u"C:\\Users\\M\u00fcller\\a.xml", std::nullopt},
    {"yen sign U+00A5 (best fit: backslash)", u"\u6c7a\u7b97\u66f8\u00a52024.xml", std::nullopt},
    {"e acute (best fit: e)", u"caf\u00e9.xml", std::nullopt},
    {"one half", u"\u00bd.xml", std::nullopt},
    {"non-breaking hyphen U+2011 (best fit: hyphen-minus)", u"a\u2011b.xml", std::nullopt},
    {"hyphen U+2010 has a form of its own", u"a\u2010b.xml", std::string("a\x81\x5d" "b.xml")},
    {"wave dash U+301C (best fit: full-width tilde)", u"4\u301c6.xml", std::nullopt},
    {"minus sign U+2212 (best fit: full-width minus)", u"\u2212.xml", std::nullopt},
    {"em dash U+2014 (best fit: horizontal bar)", u"\u2014.xml", std::nullopt},
    {"surrogate pair outside code page 932", u"\xd842\xdfb7.xml", std::nullopt},
    {"lone high surrogate", u"a\xd842.xml", std::nullopt},
    {"lone low surrogate", u"a\xdfb7.xml", std::nullopt},
    {"full-width tilde U+FF5E", u"4\uff5e6.xml", std::string("4\x81\x60" "6.xml")},
    {"horizontal bar U+2015, second byte 0x5C", u"\u2015.xml", std::string("\x81\x5c.xml")},
    {"circled one (NEC row 13)", u"\u2460.xml", std::string("\x87\x40.xml")},
    {"parenthesised kabushiki", u"\u3231.xml", std::string("\x87\x8a.xml")},
    {"taka of the IBM extensions", u"\u9ad9.xml", std::string("\xfb\xfc.xml")},
    {"saki of the IBM extensions", u"\ufa11.xml", std::string("\xfa\xb1.xml")},
    {"half-width katakana", u"\uff71.xml", std::string("\xb1.xml")},
    {"backslash and tilde stay themselves", u"C:\\~a.xml", std::string("C:\\~a.xml")},
    {"question mark is a character of its own", u"a?.xml", std::string("a?.xml")},
    {"empty", u"", std::string()},
};

TEST(ExactConversionTest, PathsAreExactOrRefused) {
  for (const ExactCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, cp932::FromUtf16(Units(c.utf16)));
  }
}

// Shown text never takes a look-alike either: what has no exact form is a '?', which no path
// accepts.
TEST(ExactConversionTest, DisplayFormMarksEveryLostCharacterWithAQuestionMark) {
  for (const ExactCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string shown = cp932::FromUtf16ForDisplay(Units(c.utf16));
    if (c.expected) {
      EXPECT_EQ(*c.expected, shown);
    } else {
      EXPECT_NE(std::string::npos, shown.find('?'));
    }
  }
  EXPECT_EQ("C:\\Users\\M?ller\\a.xml", cp932::FromUtf16ForDisplay(Units(u"C:\\Users\\M\u00fcller\\a.xml")));
  EXPECT_EQ("a?b", cp932::FromUtf16ForDisplay(Units(u"a\u00a5b")));
}

}  // namespace
