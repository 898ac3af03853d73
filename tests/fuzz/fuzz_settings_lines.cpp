// The settings file's lines: a line written for a user and data set, put into a foreign file
// and read back.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "conditions/SettingsLines.h"
#include "text/Decimal.h"

namespace {

enum Part { kContent, kUser, kSelect1, kSelect2, kStart, kEnd, kStatement, kPath, kPartCount };

constexpr char kLineFeed = '\n';

// The first line of content that begins with key; npos when none does.
std::size_t FirstLineWithKey(const std::string& content, const std::string& key) {
  for (std::size_t start = 0; start < content.size();) {
    if (content.compare(start, key.size(), key) == 0) return start;
    const std::size_t end = content.find(kLineFeed, start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = SplitFuzzInput(data, size, kPartCount);
  // What the program can hold: a user ID and a path without line feeds (the path has no slash
  // either, the path check refuses it), months and a statement choice as the dialog accepts them.
  const std::string& user = parts[kUser];
  AcceptedConditions settings;
  settings.startMonth = static_cast<int16_t>(ParseDecimal(parts[kStart]));
  settings.endMonth = static_cast<int16_t>(ParseDecimal(parts[kEnd]));
  settings.statement = static_cast<int16_t>(ParseDecimal(parts[kStatement]));
  settings.outputPath = parts[kPath];
  if (user.find(kLineFeed) != std::string::npos || settings.outputPath.find_first_of("\n/") != std::string::npos) return 0;
  if (settings.startMonth < 1 || settings.startMonth > 12 || settings.endMonth < 1 || settings.endMonth > 12) return 0;
  if (settings.statement != 1 && settings.statement != 2) return 0;

  const std::string key = BuildSettingsKey(user, ParseDecimal(parts[kSelect1]), ParseDecimal(parts[kSelect2]));
  const std::string line = FormatSettingsLine(key, settings);
  FUZZ_CHECK(!line.empty() && line.back() == kLineFeed, "a line ends with its line feed");
  FUZZ_CHECK(line.find(kLineFeed) == line.size() - 1, "a line is one line");

  // The line on its own reads back.
  const std::optional<std::string> own = FindSettingsValue(line, key);
  FUZZ_CHECK(own.has_value(), "the line is found by its key");
  const std::optional<AcceptedConditions> parsed = ParseSettingsValue(*own);
  FUZZ_CHECK(parsed.has_value(), "the line's value parses");
  FUZZ_CHECK(parsed->startMonth == settings.startMonth && parsed->endMonth == settings.endMonth &&
                 parsed->statement == settings.statement && parsed->outputPath == settings.outputPath,
             "the line reads back as written");

  // Put into a foreign file: the key's first line goes, every other byte stays, the new line
  // comes last and reads back.
  const std::string& content = parts[kContent];
  const std::string replaced = ReplaceSettingsLine(content, key, line);
  std::string others = content;
  const std::size_t old = FirstLineWithKey(content, key);
  if (old != std::string::npos) {
    const std::size_t end = content.find(kLineFeed, old);
    others.erase(old, end == std::string::npos ? std::string::npos : end - old + 1);
  }
  FUZZ_CHECK(replaced.size() >= line.size() && replaced.compare(replaced.size() - line.size(), line.size(), line) == 0,
             "the new line is last");
  const std::string before = replaced.substr(0, replaced.size() - line.size());
  // A foreign last line without its line feed gets one, so that the new line starts a line.
  const bool lineFeedAdded = !others.empty() && others.back() != kLineFeed;
  FUZZ_CHECK(before == (lineFeedAdded ? others + kLineFeed : others), "every other line is kept byte for byte");
  // A foreign file may hold the key twice; the second line then still comes first.
  if (FirstLineWithKey(others, key) != std::string::npos) return 0;
  const std::optional<std::string> value = FindSettingsValue(replaced, key);
  FUZZ_CHECK(value.has_value() && *value == *own, "the new line reads back from the file");
  return 0;
}
