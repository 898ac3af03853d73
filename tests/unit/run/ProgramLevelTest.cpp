#include <gtest/gtest.h>

#include <string>

#include "run/ProgramLevel.h"

namespace {

struct LevelCase {
  bool fileExists;
  std::string value;
  int level;
};

TEST(ProgramLevelTest, DerivesTheLevelFromTheDefinitionValue) {
  const LevelCase cases[] = {
      {false, "1", kProgramLevelBroken},
      {true, "", kProgramLevelBroken},
      {true, "1", kProgramLevelCompatible},
      {true, "01", kProgramLevelCompatible},
      {true, " 1abc", kProgramLevelCompatible},
      {true, "0", kProgramLevelHostTooOld},
      {true, "-3", kProgramLevelHostTooOld},
      {true, "abc", kProgramLevelHostTooOld},
      {true, "2", kProgramLevelComponentTooOld},
      {true, "25", kProgramLevelComponentTooOld},
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(c.level, DeriveProgramLevel(c.fileExists, c.value)) << c.fileExists << " '" << c.value << "'";
  }
}

TEST(ProgramLevelTest, EachRefusingLevelHasItsMessage) {
  EXPECT_EQ(std::nullopt, FindProgramLevelMessage(kProgramLevelCompatible));
  EXPECT_EQ("動作環境が不正です。\nES_APRPACKAGENAMEが正しくインストールされているか確認してください。",
            FindProgramLevelMessage(kProgramLevelBroken));
  EXPECT_EQ(
      "ご利用の連動コンポーネントは、インストールされているES_APRPACKAGENAMEでは使用できません。\n"
      "ES_APRPACKAGENAMEの最新版を入手してインストールしてからご利用ください。",
      FindProgramLevelMessage(kProgramLevelHostTooOld));
  EXPECT_EQ(
      "ご利用の連動コンポーネントは、インストールされているES_APRPACKAGENAMEでは使用できません。\n"
      "連動コンポーネントの最新版を入手してインストールしてからご利用ください。",
      FindProgramLevelMessage(kProgramLevelComponentTooOld));
}

TEST(ProgramLevelTest, DefinitionFileGetsARealSeparator) {
  const std::string hyo = "表";  // 0x95 0x5C
  EXPECT_EQ("C:\\prog\\KivoraDef.ini", BuildDefinitionFilePath("C:\\prog"));
  EXPECT_EQ("C:\\KivoraDef.ini", BuildDefinitionFilePath("C:\\"));
  // No folder (the current one was too long to take): the current folder, never a bare name,
  // which the profile functions would look up in the Windows folder.
  EXPECT_EQ(".\\KivoraDef.ini", BuildDefinitionFilePath(""));
  EXPECT_EQ("C:\\" + hyo + "\\KivoraDef.ini", BuildDefinitionFilePath("C:\\" + hyo));
}

// The definition file's path, "<folder>\KivoraDef.ini", must stay within 259 characters, counted
// as Windows counts them: a double-byte character is one.
TEST(ProgramLevelTest, ProgramFolderIsUsableWhileItsDefinitionFileFitsAPlainPath) {
  const std::string fileName = "\\KivoraDef.ini";
  const std::size_t longestFolder = kPlainPathMaxChars - fileName.size();  // 245 characters
  const std::string hyo = "表";  // two bytes, one character, its second byte 0x5C
  struct Case {
    std::string folder;
    bool usable;
  };
  const Case cases[] = {
      {"C:\\" + std::string(longestFolder - 3, 'a'), true},
      {"C:\\" + std::string(longestFolder - 2, 'a'), false},
      {"C:\\" + std::string(longestFolder - 3, 'a') + "\\", true},  // its separator is no extra character
      {"C:\\" + std::string(longestFolder - 4, 'a') + hyo, true},
      {"C:\\" + std::string(longestFolder - 3, 'a') + hyo, false},
      {"C:\\" + std::string(300, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.usable, IsProgramFolderUsable(c.folder)) << c.folder.size() << " bytes";
  }
}

}  // namespace
