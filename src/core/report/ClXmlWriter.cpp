/*
 * Each public write builds one line in the reused buffer and hands it to Send, which drops the
 * line once a write has failed. The stack of open names sets each line's indent and the name that
 * each Close ends.
 */
#include "report/ClXmlWriter.h"

#include "report/ClOutputFile.h"

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kIndent = '\t';
// Bytes below this are control characters: apart from the tab, XML has no place for them, and
// a line break would split the element's line.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char kControlReplacement = ' ';
}  // namespace

// A file that is not open at construction marks the writer failed from the start, so every later
// line is dropped.
ClXmlWriter::ClXmlWriter(ClOutputFile& file) : m_file(file), m_bFailed(!file.IsOpen()) {}

void ClXmlWriter::Send() {
  if (m_bFailed) return;
  if (!m_file.IsOpen() || !m_file.Write(m_line.data(), m_line.size())) {
    // A file error ends the file: what was written stays, nothing more goes in.
    m_bFailed = true;
  }
}

void ClXmlWriter::WriteString(std::string_view text) {
  m_line.assign(text);
  Send();
}

// One tab per open level. Open indents before it pushes and Close indents after it pops, so a
// start tag and its end tag share a depth; a WriteElement inside one open element gets one tab.
void ClXmlWriter::StartLine() { m_line.assign(m_openNames.size(), kIndent); }

void ClXmlWriter::AppendTag(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
  m_line.append("<").append(name);
  for (const XmlAttribute& attribute : attributes) {
    m_line.append(" ").append(attribute.name).append("=\"");
    AppendEscaped(m_line, attribute.value);
    m_line.append("\"");
  }
  m_line.append(">");
}

void ClXmlWriter::Open(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
  StartLine();
  AppendTag(name, attributes);
  m_line.append(kLineEnd);
  m_openNames.emplace_back(name);
  Send();
}

void ClXmlWriter::OpenUnwritten() { m_openNames.emplace_back(); }

void ClXmlWriter::Close() {
  if (m_openNames.empty()) return;
  // The name is moved out before pop_back, since popping destroys the element.
  const std::string name = std::move(m_openNames.back());
  m_openNames.pop_back();
  if (name.empty()) return;
  StartLine();
  m_line.append("</").append(name).append(">").append(kLineEnd);
  Send();
}

void ClXmlWriter::WriteElement(std::string_view name, std::string_view text,
                               std::initializer_list<XmlAttribute> attributes) {
  StartLine();
  AppendTag(name, attributes);
  AppendEscaped(m_line, text);
  m_line.append("</").append(name).append(">").append(kLineEnd);
  Send();
}

void ClXmlWriter::Abandon(std::size_t depth) {
  // Only shrinks the stack; a depth at or above the current one changes nothing.
  if (m_openNames.size() > depth) m_openNames.resize(depth);
}

std::string ClXmlWriter::Escape(std::string_view text) {
  std::string escaped;
  AppendEscaped(escaped, text);
  return escaped;
}

void ClXmlWriter::AppendEscaped(std::string& line, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        line += "&amp;";
        break;
      case '<':
        line += "&lt;";
        break;
      case '>':
        line += "&gt;";
        break;
      case '"':
        line += "&quot;";
        break;
      case '\'':
        line += "&apos;";
        break;
      default:
        // A control byte is never the second byte of a double-byte character.
        line += static_cast<unsigned char>(c) < kFirstPrintable && c != kIndent ? kControlReplacement : c;
        break;
    }
  }
}
