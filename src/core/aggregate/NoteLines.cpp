#include "aggregate/NoteLines.h"

namespace {

constexpr char kLineBreak[] = "\r\n";
constexpr std::size_t kLineBreakLength = 2;

struct XmlEntity {
  const char* entity;
  const char* character;
};

// In this order: "&amp;" first, so that an escaped entity becomes an entity the later
// replacements decode.
constexpr XmlEntity kEntities[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""},
};

// Left to right, non-overlapping; what a replacement produces is not searched again.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  result.reserve(text.size());
  std::size_t position = 0;
  for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, position)) {
    result.append(text, position, found - position).append(to);
    position = found + from.size();
  }
  result.append(text, position, std::string::npos);
  return result;
}

}  // namespace

std::string DecodeNoteEntities(const std::string& text) {
  std::string decoded = text;
  for (const XmlEntity& entity : kEntities) decoded = ReplaceAll(decoded, entity.entity, entity.character);
  return decoded;
}

std::vector<std::string> SplitNoteLines(const std::string& text) {
  const std::string decoded = DecodeNoteEntities(text);
  std::vector<std::string> lines;
  std::size_t position = 0;
  for (std::size_t end = decoded.find(kLineBreak); end != std::string::npos;
       end = decoded.find(kLineBreak, position)) {
    lines.push_back(decoded.substr(position, end - position));
    position = end + kLineBreakLength;
  }
  // What follows the last CR LF is a line of its own when it is not empty.
  if (position < decoded.size()) lines.push_back(decoded.substr(position));
  return lines;
}
