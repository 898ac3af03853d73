/*
 * Formats XML one line at a time: each tag line is indented by depth tabs, ends in CRLF, and goes
 * to the ClOutputFile through one WriteString. Open must come first. After any failed write the
 * writer closes and drops its file, so every later call returns 0 and callers can stop at the
 * first 0. Text and attribute values pass through Escape, while element and attribute names are
 * written as given.
 */
#include "report/ClXmlWriter.h"

#include "report/ClOutputFile.h"

namespace {
constexpr char kLineEnd[] = "\r\n";
// Bytes below this are control characters: apart from the tab, XML has no place for them, and
// a line break would split the element's line.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char kTab = '\t';
constexpr char kControlReplacement = ' ';
}

ClXmlWriter::~ClXmlWriter() { Close(); }

int ClXmlWriter::Open(ClOutputFile* pFile, const char* pszPath) {
  // Returns -1 only for a null file or an empty path. It returns 0 otherwise, even when the file's
  // own Open fails; that failure then shows up as 0 from the first write.
  if (pFile == nullptr || pszPath == nullptr || *pszPath == '\0') return -1;
  m_pFile = pFile;
  m_strPath = pszPath;
  m_pFile->Open(m_strPath);
  return 0;
}

int ClXmlWriter::WriteString(const std::string& text) {
  if (m_pFile == nullptr || !m_pFile->IsOpen()) return 0;
  if (!m_pFile->Write(text.data(), text.size())) {
    // A file error ends the file: what was written stays, nothing more goes in.
    Close();
    return 0;
  }
  return 1;
}

void ClXmlWriter::AppendAttributes(std::string& line, const char* pszAttr1, const char* pszValue1,
                                   const char* pszAttr2, const char* pszValue2) {
  // The second pair is written only when the first is present. A null value drops its pair, while
  // an empty string gives attr="".
  if (pszAttr1 == nullptr || pszValue1 == nullptr) return;
  line.append(" ").append(pszAttr1).append("=\"").append(Escape(pszValue1)).append("\"");
  if (pszAttr2 == nullptr || pszValue2 == nullptr) return;
  line.append(" ").append(pszAttr2).append("=\"").append(Escape(pszValue2)).append("\"");
}

int ClXmlWriter::StartElement(const char* pszName, int depth, const char* pszAttr1, const char* pszValue1,
                              const char* pszAttr2, const char* pszValue2) {
  // A negative depth gives no indent.
  std::string line(static_cast<std::size_t>(depth > 0 ? depth : 0), '\t');
  line.append("<").append(pszName);
  AppendAttributes(line, pszAttr1, pszValue1, pszAttr2, pszValue2);
  line.append(">").append(kLineEnd);
  return WriteString(line);
}

int ClXmlWriter::EndElement(const char* pszName, int depth) {
  std::string line(static_cast<std::size_t>(depth > 0 ? depth : 0), '\t');
  line.append("</").append(pszName).append(">").append(kLineEnd);
  return WriteString(line);
}

int ClXmlWriter::WriteElement(const char* pszName, const std::string& text, int depth, const char* pszAttr1,
                              const char* pszValue1, const char* pszAttr2, const char* pszValue2) {
  std::string line(static_cast<std::size_t>(depth > 0 ? depth : 0), '\t');
  line.append("<").append(pszName);
  AppendAttributes(line, pszAttr1, pszValue1, pszAttr2, pszValue2);
  line.append(">").append(Escape(text)).append("</").append(pszName).append(">").append(kLineEnd);
  return WriteString(line);
}

// Works byte by byte: the five XML specials become entities, and control bytes other than tab
// become spaces. For example, "a<b &" followed by a newline becomes "a&lt;b &amp; " with a
// trailing space.
std::string ClXmlWriter::Escape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        // A control byte is never the second byte of a double-byte character.
        escaped += static_cast<unsigned char>(c) < kFirstPrintable && c != kTab ? kControlReplacement : c;
        break;
    }
  }
  return escaped;
}

// Always returns 0. Calling it again does nothing, because the pointer has been cleared.
int ClXmlWriter::Close() {
  if (m_pFile != nullptr) {
    m_pFile->Close();
    m_pFile = nullptr;
  }
  return 0;
}
