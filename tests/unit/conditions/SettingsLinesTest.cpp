/*
 * Checks the text form of settings lines. A key is a user name and two numbers, each followed by
 * '/' or ':'. Its value holds start month, end month, statement and output path separated by
 * slashes, ending in a line feed. FindSettingsValue picks the first line that begins with the key,
 * and ParseSettingsValue turns that value into conditions. ReplaceSettingsLine drops the key's old
 * line and appends the new one at the end, keeping the other lines in order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "conditions/SettingsLines.h"

namespace {

const std::string kKey = BuildSettingsKey("u1", 0, 12);

TEST(SettingsLinesTest, KeyAndLineAreFormattedWithSlashesAndALineFeedOnly) {
  EXPECT_EQ("u1/0/12:", kKey);
  EXPECT_EQ("u1/0/12:4/3/1/C:\\out\\a.xml\n", FormatSettingsLine(kKey, {4, 3, 1, "C:\\out\\a.xml"}));
  // A negative number keeps its sign, and an empty path ends the line right after the third slash.
  EXPECT_EQ("u1/-1/12:10/2/2/\n", FormatSettingsLine(BuildSettingsKey("u1", -1, 12), {10, 2, 2, ""}));
}

struct ReadCase {
  const char* name;
  std::string content;
  std::optional<AcceptedConditions> expected;
};

TEST(SettingsLinesTest, OnlyALineThatBeginsWithTheKeyIsRead) {
  const std::string admin = BuildSettingsKey("admin", 0, 12);
  // The key must begin a line: "sysadmin/0/12:" contains the key yet is not read. A value needs
  // three slashes, and everything after the third is the path. Empty fields before it read as 0,
  // and so do fields without digits, as the binary value case shows.
  const ReadCase cases[] = {
      {"first line", "admin/0/12:4/3/1/P\n", AcceptedConditions{4, 3, 1, "P"}},
      {"after another user", "sysadmin/0/12:5/2/2/S\nadmin/0/12:4/3/1/P\n", AcceptedConditions{4, 3, 1, "P"}},
      {"ending in another key", "sysadmin/0/12:5/2/2/S\n", std::nullopt},
      {"other data set", "admin/0/120:5/2/2/S\nadmin/1/12:5/2/2/S\n", std::nullopt},
      {"empty path", "admin/0/12:4/3/2/\n", AcceptedConditions{4, 3, 2, ""}},
      {"no last line feed", "x/0/1:1/1/1/X\nadmin/0/12:0/9/1/P", AcceptedConditions{0, 9, 1, "P"}},
      {"first match wins", "admin/0/12:4/3/1/A\nadmin/0/12:5/3/1/B\n", AcceptedConditions{4, 3, 1, "A"}},
      {"too few slashes", "admin/0/12:4/3\n", std::nullopt},
      {"exactly two slashes", "admin/0/12:4/3/1\n", std::nullopt},
      {"exactly two slashes before a path", "admin/0/12:4/3/C:\\a.xml\n", std::nullopt},
      {"empty path and statement", "admin/0/12:4/3//\n", AcceptedConditions{4, 3, 0, ""}},
      {"only slashes", "admin/0/12:///\n", AcceptedConditions{0, 0, 0, ""}},
      {"empty path at the end of the file", "admin/0/12:10/9/2/", AcceptedConditions{10, 9, 2, ""}},
      {"value missing", "admin/0/12:\n", std::nullopt},
      {"text", "admin/0/12:garbage\n", std::nullopt},
      {"binary", std::string("\0\xff\x81/\n\0admin/0/12", 14), std::nullopt},
      {"binary value", std::string("admin/0/12:\x01/\0/\xfe/\0\0", 19), AcceptedConditions{0, 0, 0, std::string("\0\0", 2)}},
      {"empty file", "", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> value = FindSettingsValue(c.content, admin);
    // Parsing is tried only when a line for the key was found, so a missing line and an unreadable
    // value both give no conditions.
    const std::optional<AcceptedConditions> settings = value ? ParseSettingsValue(*value) : std::nullopt;
    ASSERT_EQ(c.expected.has_value(), settings.has_value());
    if (!settings) continue;
    EXPECT_EQ(c.expected->startMonth, settings->startMonth);
    EXPECT_EQ(c.expected->endMonth, settings->endMonth);
    EXPECT_EQ(c.expected->statement, settings->statement);
    EXPECT_EQ(c.expected->outputPath, settings->outputPath);
  }
}

TEST(SettingsLinesTest, LongKeysAndPathsAreCarriedWhole) {
  const std::string user(80, 'u');
  const std::string path = "C:\\" + std::string(300, 'p') + "\\表.xml";
  // A long user name, nine-digit numbers with a sign and a path over 300 bytes must all come back
  // unchanged through format, replace, find and parse.
  const std::string key = BuildSettingsKey(user, 123456789, -987654321);
  const std::string content = ReplaceSettingsLine("", key, FormatSettingsLine(key, {12, 11, 2, path}));
  const std::optional<std::string> value = FindSettingsValue(content, key);
  ASSERT_TRUE(value.has_value());
  const std::optional<AcceptedConditions> settings = ParseSettingsValue(*value);
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(path, settings->outputPath);
  EXPECT_EQ(12, settings->startMonth);
  EXPECT_EQ(11, settings->endMonth);
  EXPECT_EQ(2, settings->statement);
}

TEST(SettingsLinesTest, ReplacedLineMovesToTheEndAndOtherLinesStay) {
  const std::string line = FormatSettingsLine(kKey, {4, 3, 1, "NEW"});
  // The old line goes wherever it stands, also as a last line without a line feed. "xu1/0/12:"
  // only contains the key and stays.
  const std::pair<std::string, std::string> cases[] = {
      {"", line},
      {"u2/0/12:1/1/1/A\n", "u2/0/12:1/1/1/A\n" + line},
      {"u1/0/12:5/2/2/OLD\nu2/0/12:1/1/1/A\n", "u2/0/12:1/1/1/A\n" + line},
      {"u2/0/12:1/1/1/A\nu1/0/12:5/2/2/OLD\nu3/0/12:1/1/1/B\n", "u2/0/12:1/1/1/A\nu3/0/12:1/1/1/B\n" + line},
      {"u2/0/12:1/1/1/A\nu1/0/12:5/2/2/OLD", "u2/0/12:1/1/1/A\n" + line},
      {"xu1/0/12:5/2/2/OTHER\n", "xu1/0/12:5/2/2/OTHER\n" + line},
  };
  for (const auto& [content, expected] : cases) EXPECT_EQ(expected, ReplaceSettingsLine(content, kKey, line)) << content;
}

// A file written by hand or by another tool may end without a line feed.
TEST(SettingsLinesTest, LastLineWithoutLineFeedGetsOneAndTheNewLineIsFoundAgain) {
  const std::string line = FormatSettingsLine(kKey, {4, 3, 1, "NEW"});
  // A last line without a line feed gets one before the new line, whatever its final bytes are.
  const std::pair<std::string, std::string> cases[] = {
      {"u2/0/12:1/1/1/A", "u2/0/12:1/1/1/A\n" + line},
      {"u1/0/12:5/2/2/OLD\nu2/0/12:1/1/1/A", "u2/0/12:1/1/1/A\n" + line},
      {"u2/0/12:1/1/1/C:\\\x95\x5c", "u2/0/12:1/1/1/C:\\\x95\x5c\n" + line},  // ends in 表
      {"# notes\r", "# notes\r\n" + line},
      {"\x81", "\x81\n" + line},  // a lone lead byte of code page 932
  };
  for (const auto& [content, expected] : cases) {
    const std::string replaced = ReplaceSettingsLine(content, kKey, line);
    EXPECT_EQ(expected, replaced) << content;
    EXPECT_EQ(std::optional<std::string>("4/3/1/NEW"), FindSettingsValue(replaced, kKey)) << content;
    // Replacing again must give the same text, so no second line feed or duplicate line is added.
    EXPECT_EQ(replaced, ReplaceSettingsLine(replaced, kKey, line)) << "a second save changes nothing";
  }
}

// A host fixes the path of its run: the line keeps the path that the dialog found when it
// opened, or none.
TEST(SettingsLinesTest, HostModeWritesThePathOfThePreviousLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"u1/0/12:5/2/2/C:\\mine.xml\nu2/0/12:1/1/1/A\n", "u2/0/12:1/1/1/A\nu1/0/12:4/3/1/C:\\mine.xml\n"},
      {"u2/0/12:1/1/1/A\n", "u2/0/12:1/1/1/A\nu1/0/12:4/3/1/\n"},
  };
  for (const auto& [content, expected] : cases) {
    // The path is taken from the line found before writing; with no line or no parsable value the
    // new line gets an empty path.
    const std::optional<std::string> previous = FindSettingsValue(content, kKey);
    const std::optional<AcceptedConditions> saved = previous ? ParseSettingsValue(*previous) : std::nullopt;
    const std::string savedPath = saved ? saved->outputPath : std::string();
    EXPECT_EQ(expected, ReplaceSettingsLine(content, kKey, FormatSettingsLine(kKey, {4, 3, 1, savedPath})));
  }
}

}  // namespace
