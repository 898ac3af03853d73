#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "conditions/AcceptedConditions.h"

// The lines of the settings file: one per user and data set, "key" then "value", each ended by
// a single line feed. The key is "user/selection1/selection2:", the value
// "start/end/statement/path": the accepted conditions.

std::string BuildSettingsKey(const std::string& userId, int32_t selectNo1, int32_t selectNo2);
// The whole line, with its line feed.
std::string FormatSettingsLine(const std::string& key, const AcceptedConditions& settings);

// The value of the first line that begins with the key (a key matches only at the start of a
// line); none when there is no such line.
std::optional<std::string> FindSettingsValue(const std::string& content, const std::string& key);
// The conditions of a value; none when the value has fewer than the three slashes between its
// four parts.
std::optional<AcceptedConditions> ParseSettingsValue(const std::string& value);

// The content with the key's line taken out and the new line at the end; without such a line
// the new line is simply appended.
std::string ReplaceSettingsLine(const std::string& content, const std::string& key, const std::string& line);
