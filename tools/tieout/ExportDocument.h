#pragma once
#include <memory>
#include <string>

#include <libxml/tree.h>

// An exported file parsed as the tax filing application reads it on Windows: the declared
// Shift_JIS is code page 932 (NEC and IBM extensions such as ㈱, ① and 髙 included; 0x5C is a
// backslash and 0x7E a tilde), decoded here before the parser sees the text, so that the
// machine's strict JIS table never decides. The export never carries a DOCTYPE, so a file with
// one is not ours and is refused before any entity could be read; nothing is fetched from
// anywhere. The parser's own messages never reach the terminal: a refusal is one reason.
class ExportDocument {
public:
  ExportDocument();

  // Reads the file's bytes; false (with Failure) when it cannot be read or parsed.
  bool LoadFile(const std::string& path);
  bool LoadBytes(const std::string& bytes);

  const std::string& Failure() const { return m_failure; }
  // The parsed document (UTF-8), or none after a refusal.
  xmlDoc* Document() const { return m_document.get(); }

private:
  struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
  };
  std::unique_ptr<xmlDoc, DocumentFree> m_document;
  std::string m_failure;
  bool m_sawDoctype = false;
};

// Code page 932 text as UTF-8; false for bytes that are not code page 932.
bool Cp932ToUtf8(const std::string& bytes, std::string* pUtf8, std::string::size_type* pBadOffset);

// Turns libxml2's messages into one remembered line and refuses every outside resource (DTDs,
// entities, schema imports): the tools read nothing but the files they are given.
void QuietXml();
// The first message libxml2 reported since the last QuietXml() or TakeXmlMessage(), "line N: ...".
std::string TakeXmlMessage();
