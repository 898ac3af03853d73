/*
 * Loads an XSD from the bytes of one file and validates parsed documents against it, reducing
 * libxml2's error reports to a single line held in m_failure. LoadFile must succeed before
 * Validate, since Validate builds its validation context from m_schema. Both methods install
 * KeepFirst as the structured error handler, so only the first error of a parse or a validation
 * reaches the message.
 */
#include "SchemaCheck.h"

#include <fstream>
#include <iterator>

#include "ExportDocument.h"

namespace {
// Deleters for the libxml2 contexts, so each context is freed on every return path.
struct ParserContextFree {
  void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct ValidContextFree {
  void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};

// Structured error handler whose user pointer is the std::string collecting the message; once that
// string is set, later errors are dropped. For the text "value 'a' is not accepted by the pattern
// 'p'." the pattern clause is cut up to the last quote, leaving "value 'a' is not accepted.", with
// "line N: " in front when libxml2 reports a line.
void KeepFirst(void* user, xmlError* error) {
  auto* message = static_cast<std::string*>(user);
  if (!message->empty() || error == nullptr || error->message == nullptr) return;
  std::string text = error->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // The pattern itself says nothing a reader of the line could use.
  const std::string::size_type pattern = text.find(" by the pattern '");
  if (pattern != std::string::npos) text.erase(pattern, text.rfind('\'') + 1 - pattern);
  *message = error->line > 0 ? "line " + std::to_string(error->line) + ": " + text : text;
}
}  // namespace

bool SchemaCheck::LoadFile(const std::string& path) {
  // Cleared first, so a failed load leaves no schema from an earlier load for Validate to use.
  m_schema.reset();
  QuietXml();
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    m_failure = "the schema " + path + " cannot be read";
    return false;
  }
  if (bytes.empty()) {
    m_failure = "the schema " + path + " cannot be read or is empty";
    return false;
  }
  const std::unique_ptr<xmlSchemaParserCtxt, ParserContextFree> context(
      xmlSchemaNewMemParserCtxt(bytes.data(), static_cast<int>(bytes.size())));
  std::string message;
  if (context) {
    xmlSchemaSetParserStructuredErrors(context.get(), KeepFirst, &message);
    m_schema.reset(xmlSchemaParse(context.get()));
  }
  const std::string parserMessage = TakeXmlMessage();
  if (!m_schema) {
    // A message taken by TakeXmlMessage takes precedence over the one the handler kept.
    if (!parserMessage.empty()) message = parserMessage;
    m_failure = "the schema " + path + " is not usable" + (message.empty() ? std::string() : ": " + message);
    return false;
  }
  return true;
}

bool SchemaCheck::Validate(xmlDoc* document) {
  QuietXml();
  const std::unique_ptr<xmlSchemaValidCtxt, ValidContextFree> context(xmlSchemaNewValidCtxt(m_schema.get()));
  if (!context) {
    m_failure = "the schema check could not start";
    return false;
  }
  std::string message;
  xmlSchemaSetValidStructuredErrors(context.get(), KeepFirst, &message);
  const int result = xmlSchemaValidateDoc(context.get(), document);
  TakeXmlMessage();
  // Any nonzero result is refused, whether it reports a violation or an internal failure.
  if (result != 0) {
    m_failure = "not valid against the schema" + (message.empty() ? std::string() : ", " + message);
    return false;
  }
  return true;
}
