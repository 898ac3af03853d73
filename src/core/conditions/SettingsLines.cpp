/*
 * Reads and rewrites the settings file's lines as whole text. BuildSettingsKey and
 * FormatSettingsLine produce a line, FindSettingsValue and ParseSettingsValue read one back, and
 * ReplaceSettingsLine swaps a key's line for a new one at the end.
 */
#include "conditions/SettingsLines.h"

#include "text/Decimal.h"

namespace {

constexpr char kLineEnd = '\n';
constexpr char kPartSeparator = '/';
constexpr char kKeyEnd = ':';

// Position of the first line that begins with the key.
std::size_t FindLineStart(const std::string& content, const std::string& key) {
  // An empty key would match the start of the very first line, so it finds nothing instead.
  if (key.empty()) return std::string::npos;
  for (std::size_t start = 0; start < content.size();) {
    // A key is tried only at offset 0 and just after each line feed; text in the middle of a line
    // never matches.
    if (content.compare(start, key.size(), key) == 0) return start;
    const std::size_t lineEnd = content.find(kLineEnd, start);
    if (lineEnd == std::string::npos) break;
    start = lineEnd + 1;
  }
  return std::string::npos;
}

int16_t DecimalPart(const std::string& text) { return static_cast<int16_t>(ParseDecimal(text)); }

}  // namespace

std::string BuildSettingsKey(const std::string& userId, int32_t selectNo1, int32_t selectNo2) {
  // User "u" with selections 1 and 2 gives "u/1/2:".
  return userId + kPartSeparator + std::to_string(selectNo1) + kPartSeparator + std::to_string(selectNo2) + kKeyEnd;
}

std::string FormatSettingsLine(const std::string& key, const AcceptedConditions& settings) {
  return key + std::to_string(settings.startMonth) + kPartSeparator + std::to_string(settings.endMonth) +
         kPartSeparator + std::to_string(settings.statement) + kPartSeparator + settings.outputPath + kLineEnd;
}

std::optional<std::string> FindSettingsValue(const std::string& content, const std::string& key) {
  const std::size_t start = FindLineStart(content, key);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t valueStart = start + key.size();
  const std::size_t lineEnd = content.find(kLineEnd, valueStart);
  // The value stops before its line feed; on a last line without one it runs to the end of the
  // content.
  return content.substr(valueStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - valueStart);
}

std::optional<AcceptedConditions> ParseSettingsValue(const std::string& value) {
  const std::size_t firstSlash = value.find(kPartSeparator);
  if (firstSlash == std::string::npos) return std::nullopt;
  const std::size_t secondSlash = value.find(kPartSeparator, firstSlash + 1);
  if (secondSlash == std::string::npos) return std::nullopt;
  const std::size_t lastSlash = value.rfind(kPartSeparator);
  // Two slashes alone make lastSlash equal secondSlash, so the value is refused.
  if (lastSlash == secondSlash) return std::nullopt;

  AcceptedConditions settings;
  settings.startMonth = DecimalPart(value.substr(0, firstSlash));
  settings.endMonth = DecimalPart(value.substr(firstSlash + 1, secondSlash - firstSlash - 1));
  // The statement is the single character before the path.
  settings.statement = DecimalPart(value.substr(lastSlash - 1, 1));
  settings.outputPath = value.substr(lastSlash + 1);
  return settings;
}

std::string ReplaceSettingsLine(const std::string& content, const std::string& key, const std::string& line) {
  std::string kept = content;
  const std::size_t start = FindLineStart(content, key);
  if (start != std::string::npos) {
    const std::size_t lineEnd = content.find(kLineEnd, start);
    // Only the first matching line goes, together with its line feed; later lines with the same
    // key stay.
    kept = content.substr(0, start) + (lineEnd == std::string::npos ? std::string() : content.substr(lineEnd + 1));
  }
  // A last line written by hand or by another tool may lack its line feed: the new line must not
  // be glued onto it, or it would never be found again. That line keeps its bytes.
  if (!kept.empty() && kept.back() != kLineEnd) kept += kLineEnd;
  return kept + line;
}
