/*
 * Checks a report's bytes against the rules stated in its header. LayoutFault walks the text line
 * by line, and ReportFault runs that walk first, passing only a well-laid-out text on to
 * ExportDocument. ReadLeaf parses one UTF-8 element with libxml2 and reads back its content and
 * its Label attribute. Parse sets the parser up once and silences its messages, so malformed input
 * yields a null document instead of printed output.
 */
#include "ReportCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "ExportDocument.h"

namespace report_check {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kLineEndBytes = 2;
// No network access while parsing, and no error or warning reports.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void IgnoreParserMessage(void*, const char*, ...) {}

struct DocumentRelease {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentRelease>;

DocumentPtr Parse(const std::string& utf8Document) {
  // Runs once, on the first Parse: libxml2 is initialised and its generic messages go to a handler
  // that drops them.
  static const bool quiet = [] {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, IgnoreParserMessage);
    return true;
  }();
  (void)quiet;
  // The encoding given here overrides any declaration: the element is UTF-8 already.
  return DocumentPtr(xmlReadMemory(utf8Document.data(), static_cast<int>(utf8Document.size()), "report.xml",
                                   "UTF-8", kParseOptions));
}

std::string XmlText(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(const std::string& bytes) {
  std::string utf8;
  if (!::Cp932ToUtf8(bytes, &utf8, nullptr)) return std::nullopt;
  return utf8;
}

// Each line must end in CR LF; an empty document has no lines and passes. Testing tag against npos
// first keeps line.back() from being reached on an empty line, such as the one between two CR LFs.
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

std::string ReportFault(const std::string& document) {
  std::string fault = LayoutFault(document);
  if (!fault.empty()) return fault;
  // Read as the checking tool reads an export: code page 932, no DOCTYPE, well-formed.
  ExportDocument reader;
  return reader.LoadBytes(document) ? std::string() : reader.Failure();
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
