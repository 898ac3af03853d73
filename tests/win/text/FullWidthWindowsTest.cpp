// Our full-width table against the system's LCMapStringA(LCMAP_FULLWIDTH) under the Japanese
// locale, character by character.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "report/FullWidth.h"

namespace {

std::string SystemFullWidth(const std::string& text) {
  const LCID locale = GetSystemDefaultLCID();
  const int size = static_cast<int>(text.size());
  const int needed = LCMapStringA(locale, LCMAP_FULLWIDTH, text.data(), size, nullptr, 0);
  std::string mapped(static_cast<std::size_t>(needed), '\0');
  LCMapStringA(locale, LCMAP_FULLWIDTH, text.data(), size, mapped.data(), needed);
  return mapped;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  char buffer[4];
  for (unsigned char byte : bytes) {
    wsprintfA(buffer, "%02X ", byte);
    hex += buffer;
  }
  return hex;
}

// Where Wine's mapping is known to fall short of the system it imitates, our table keeps the
// Windows forms: the backslash becomes "＼"; a voiced or semi-voiced mark joins its letter
// ("ｶﾞ" becomes "ガ") or, alone, becomes "゛" / "゜" (Wine writes "?" for the mark).
bool IsKnownWineDifference(const std::string& text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first == 0x5C) return true;
  for (unsigned char byte : text) {
    if (byte == 0xDE || byte == 0xDF) return true;
  }
  return false;
}

TEST(FullWidthWindowsTest, RunsUnderTheJapaneseCodePage) { ASSERT_EQ(932u, GetACP()); }

TEST(FullWidthWindowsTest, KnownWineDifferencesKeepTheWindowsForms) {
  struct Case {
    std::string text;
    std::string windowsForm;
  };
  const Case cases[] = {
      {"\\", "＼"}, {"ﾞ", "゛"}, {"ﾟ", "゜"}, {"ｶﾞ", "ガ"}, {"ﾊﾟ", "パ"}, {"ｳﾞ", "ヴ"}, {"ｱﾞ", "ア゛"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(IsKnownWineDifference(c.text));
    EXPECT_EQ(Hex(c.windowsForm), Hex(ToFullWidth(c.text))) << Hex(c.text);
  }
}

TEST(FullWidthWindowsTest, EverySingleByteCharacterMapsAsTheSystemMapsIt) {
  std::string mismatches;
  for (int byte = 0x20; byte <= 0xDF; ++byte) {
    if (byte > 0x7E && byte < 0xA1) continue;
    const std::string text(1, static_cast<char>(byte));
    if (IsKnownWineDifference(text)) continue;
    const std::string ours = ToFullWidth(text);
    const std::string system = SystemFullWidth(text);
    if (ours != system) mismatches += Hex(text) + "-> ours " + Hex(ours) + "system " + Hex(system) + "\n";
  }
  EXPECT_EQ("", mismatches);
}

TEST(FullWidthWindowsTest, LettersBeforeAMarkMapAsTheSystemMapsThem) {
  std::string mismatches;
  for (int letter = 0xA6; letter <= 0xDD; ++letter) {
    for (int mark : {0xDE, 0xDF}) {
      // The letter itself maps as the system maps it; the mark is a known Wine difference.
      const std::string text = {static_cast<char>(letter), static_cast<char>(mark)};
      const std::string letterAlone(1, static_cast<char>(letter));
      const std::string ours = ToFullWidth(text);
      const std::string system = SystemFullWidth(letterAlone);
      // A composed letter follows its plain letter in the code page: +1 voiced, +2 semi-voiced
      // (ヴ stands apart from ウ).
      const bool composed = ours.size() == 2;
      const int offset = mark == 0xDE ? 1 : 2;
      const bool expected =
          composed ? (letter == 0xB3 ? ours == "ヴ"
                                     : static_cast<unsigned char>(ours[1]) ==
                                           static_cast<unsigned char>(system[1]) + offset && ours[0] == system[0])
                   : ours.compare(0, system.size(), system) == 0;
      if (!expected) {
        mismatches += Hex(text) + "-> ours " + Hex(ours) + "system letter " + Hex(system) + "\n";
      }
    }
  }
  EXPECT_EQ("", mismatches);
}

TEST(FullWidthWindowsTest, AWholeCompanyNameMapsAsTheSystemMapsIt) {
  const std::string name = "株式会社ｻﾝﾌﾟﾙ&Co. (ｱｲｳ) 123";
  EXPECT_EQ(Hex(SystemFullWidth(name)), Hex(ToFullWidth(name)));
}

}  // namespace
