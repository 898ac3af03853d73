#include "aggregate/NoteSettings.h"

#include <cstdint>

#include "text/Decimal.h"

namespace {

constexpr char kInputModeKey[] = "InputMode";
constexpr char kNoteOnKey[] = "Note=";
constexpr char kSectionHeader[] = "[Note_";
constexpr char kDispKey[] = "Disp=";
// "Disp=" is sought from this far after the start of a section header, past "[Note_nn]".
constexpr std::size_t kSectionHeaderSpan = 9;

constexpr std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// The value that starts at position: up to the line's end or the text's end, converted like
// atol.
int32_t ValueAt(const std::string& text, std::size_t position) {
  const std::size_t end = text.find_first_of("\r\n", position);
  return ParseDecimal(text.substr(position, end == std::string::npos ? std::string::npos : end - position));
}

}  // namespace

bool ParseInputMode(const std::string& notesSettings) {
  const std::size_t key = notesSettings.find(kInputModeKey);
  if (key == std::string::npos) return false;
  // The first "=" after the key, even one on a later line.
  const std::size_t equals = notesSettings.find('=', key + Length(kInputModeKey));
  if (equals == std::string::npos) return false;
  return ValueAt(notesSettings, equals + 1) > 0;
}

bool ParseNoteOn(const std::string& statementSettings) {
  const std::size_t key = statementSettings.find(kNoteOnKey);
  if (key == std::string::npos) return false;
  const std::size_t value = key + Length(kNoteOnKey);
  if (value >= statementSettings.size()) return false;
  return ValueAt(statementSettings, value) > 0;
}

void ParseNoteDisp(const std::string& notesSettings, NoteDisplayFlags& flags) {
  std::size_t position = 0;
  for (std::size_t entry = 0; entry < kNoteDispCount; ++entry) {
    const std::size_t header = notesSettings.find(kSectionHeader, position);
    if (header == std::string::npos) return;
    // A header too close to the end leaves no room for a key of its own.
    if (notesSettings.size() - header < kSectionHeaderSpan) return;
    const std::size_t key = notesSettings.find(kDispKey, header + kSectionHeaderSpan);
    if (key == std::string::npos) return;
    const std::size_t value = key + Length(kDispKey);
    // A flag keeps the low 8 bits of the number.
    flags[entry] = static_cast<signed char>(static_cast<uint8_t>(ValueAt(notesSettings, value)));
    if (value >= notesSettings.size()) return;
    position = value;
  }
}
