#include "ReportCheck.h"

#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <memory>

namespace report_check {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kLineEndBytes = 2;
constexpr std::size_t kConvertChunk = 4096;
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void IgnoreParserMessage(void*, const char*, ...) {}

struct DocumentRelease {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentRelease>;

DocumentPtr Parse(const std::string& utf8Document) {
  static const bool quiet = [] {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, IgnoreParserMessage);
    return true;
  }();
  (void)quiet;
  // The encoding given here overrides the document's declaration of Shift_JIS: the bytes were
  // decoded already, by the strict decoder above.
  return DocumentPtr(xmlReadMemory(utf8Document.data(), static_cast<int>(utf8Document.size()), "report.xml",
                                   "UTF-8", kParseOptions));
}

std::string XmlText(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  bool ok = true;
  while (inLeft > 0) {
    char buffer[kConvertChunk];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof(buffer);
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof(buffer) - outLeft);
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

std::string LayoutFault(const std::string& document) {
  std::size_t start = 0;
  while (start < document.size()) {
    const std::size_t end = document.find(kLineEnd, start);
    if (end == std::string::npos) return "the last line has no CR LF";
    const std::string line = document.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) return "a CR or LF inside the line: " + line;
    const std::size_t tag = line.find_first_not_of('\t');
    if (tag == std::string::npos || line[tag] != '<' || line.back() != '>') return "a line that is no tag: " + line;
    start = end + kLineEndBytes;
  }
  return std::string();
}

std::string XmlFault(const std::string& utf8Document) {
  const DocumentPtr document = Parse(utf8Document);
  if (document == nullptr) {
    const xmlError* error = xmlGetLastError();
    return "not well-formed: " + (error != nullptr && error->message != nullptr ? std::string(error->message)
                                                                                   : std::string("?"));
  }
  return std::string();
}

std::string ReportFault(const std::string& document) {
  const std::optional<std::string> utf8 = Cp932ToUtf8(document);
  if (!utf8) return "not code page 932";
  std::string fault = LayoutFault(document);
  if (!fault.empty()) return fault;
  return XmlFault(*utf8);
}

bool ReadLeaf(const std::string& utf8Element, std::string& text, std::string& label) {
  const DocumentPtr document = Parse(utf8Element);
  if (document == nullptr) return false;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  if (root == nullptr) return false;
  xmlChar* content = xmlNodeGetContent(root);
  text = XmlText(content);
  xmlFree(content);
  xmlChar* attribute = xmlGetProp(root, reinterpret_cast<const xmlChar*>("Label"));
  label = XmlText(attribute);
  xmlFree(attribute);
  return true;
}

}  // namespace report_check
