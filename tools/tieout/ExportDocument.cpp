/*
 * Reads an export as bytes, converts them from code page 932 to UTF-8 with iconv, and parses the
 * UTF-8 with libxml2 under options that fetch nothing. LoadFile reads and size-checks the file and
 * passes the bytes to LoadBytes. LoadBytes calls QuietXml first, so the shared g_message holds
 * only this parse's first error. It then refuses a DOCTYPE through SAX callbacks and keeps the
 * tree only when the parse is well-formed. Each refusal leaves one sentence in m_failure and no
 * document.
 */
#include "ExportDocument.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

namespace {
// Parsed as given: no network, no DTD, no entity substitution, and the Shift_JIS declaration
// ignored, since the text was decoded as code page 932 already.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC | XML_PARSE_NOCDATA;
// Output bytes per iconv call; a longer text is converted over several calls.
constexpr std::size_t kConvertChunk = 4096;
// Larger than any export the programs can write (a few MB at most); guards the conversion.
constexpr std::streamoff kLargestFile = 256LL * 1024 * 1024;

// Shared by every parse in the process: QuietXml clears it, the first error sets it, and
// TakeXmlMessage empties it.
std::string g_message;

void KeepFirstMessage(void*, xmlError* error) {
  if (!g_message.empty() || error == nullptr || error->message == nullptr) return;
  std::string text = error->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  g_message = error->line > 0 ? "line " + std::to_string(error->line) + ": " + text : text;
}

void IgnoreGenericMessage(void*, const char*, ...) {}

// Installed as the external entity loader. It returns null for every URL, so no DTD or entity is
// loaded, and records the refusal as the message unless another came first.
xmlParserInputPtr RefuseOutsideResource(const char* url, const char*, xmlParserCtxtPtr context) {
  const std::string what = url ? url : "an outside resource";
  if (g_message.empty()) g_message = "refused to read " + what + ": only the given files are read";
  (void)context;
  return nullptr;
}

struct IconvClose {
  void operator()(void* descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }
};

struct ParserFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Stops the parse at the first DOCTYPE: the export has none.
void RefuseDoctype(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
  // LoadBytes points the context's _private at m_sawDoctype before parsing; the flag tells this
  // stop apart from a plain syntax error.
  auto* context = static_cast<xmlParserCtxt*>(user);
  *static_cast<bool*>(context->_private) = true;
  xmlStopParser(context);
}
}  // namespace

// Converts in chunks. E2BIG only means the chunk is full, so its bytes are appended and the loop
// goes on. Any other error stops at the first byte not converted, and its offset is the count
// already consumed: with 10 bytes given and 4 left, the offset is 6. Empty input gives empty
// output.
bool Cp932ToUtf8(const std::string& bytes, std::string* pUtf8, std::string::size_type* pBadOffset) {
  const iconv_t raw = iconv_open("UTF-8", "CP932");
  if (raw == reinterpret_cast<iconv_t>(-1)) return false;
  const std::unique_ptr<void, IconvClose> descriptor(raw);
  pUtf8->clear();
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char buffer[kConvertChunk];
    char* out = buffer;
    std::size_t outLeft = sizeof(buffer);
    const std::size_t result = iconv(raw, &in, &inLeft, &out, &outLeft);
    pUtf8->append(buffer, sizeof(buffer) - outLeft);
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      if (pBadOffset != nullptr) *pBadOffset = bytes.size() - inLeft;
      return false;
    }
  }
  return true;
}

void QuietXml() {
  // Library setup and the process-wide handlers run only once. The structured handler is set and
  // the message cleared on every call, so each parse reports its own first error.
  static const bool once = [] {
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericMessage);
    xmlSetExternalEntityLoader(RefuseOutsideResource);
    return true;
  }();
  (void)once;
  xmlSetStructuredErrorFunc(nullptr, KeepFirstMessage);
  g_message.clear();
}

std::string TakeXmlMessage() {
  std::string message;
  message.swap(g_message);
  return message;
}

ExportDocument::ExportDocument() { QuietXml(); }

bool ExportDocument::LoadFile(const std::string& path) {
  m_document.reset();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // Uses errno from the failed open when there is one; otherwise the reason given is that no
    // such file exists.
    m_failure = "cannot be read (" + std::string(errno ? std::strerror(errno) : "no such file") + ")";
    return false;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // tellg is negative when the size cannot be found; both cases are refused before any byte is
  // read.
  if (size < 0 || size > kLargestFile) {
    m_failure = "cannot be read, or is far larger than any export";
    return false;
  }
  file.seekg(0, std::ios::beg);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    m_failure = "cannot be read";
    return false;
  }
  return LoadBytes(bytes);
}

bool ExportDocument::LoadBytes(const std::string& bytes) {
  m_document.reset();
  QuietXml();
  std::string text;
  std::string::size_type bad = 0;
  if (!Cp932ToUtf8(bytes, &text, &bad)) {
    m_failure = "not code page 932 text (the bytes at offset " + std::to_string(bad) + " are no character)";
    return false;
  }
  // Empty input converts to empty text, which is refused here before a parser is created.
  if (text.empty()) {
    m_failure = "not well-formed XML, the file is empty";
    return false;
  }
  // UTF-8 can be longer than the code page 932 bytes, so the cap is checked again; it also keeps
  // the length within the int the parser takes.
  if (text.size() > static_cast<std::size_t>(kLargestFile)) {
    m_failure = "far larger than any export";
    return false;
  }
  const std::unique_ptr<xmlParserCtxt, ParserFree> context(
      xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size())));
  if (!context) {
    m_failure = "the XML parser could not start";
    return false;
  }
  xmlCtxtUseOptions(context.get(), kParseOptions);
  // Both DTD callbacks are replaced, so an internal or an external subset stops the parse at its
  // declaration.
  context->sax->internalSubset = RefuseDoctype;
  context->sax->externalSubset = RefuseDoctype;
  context->_private = &m_sawDoctype;
  m_sawDoctype = false;
  xmlParseDocument(context.get());
  // The tree is taken whatever the outcome and the context's pointer is cleared, so only
  // m_document refers to it and each refusal below frees it.
  m_document.reset(context->myDoc);
  context->myDoc = nullptr;
  const std::string message = TakeXmlMessage();
  // Checked before well-formedness, so a stopped parse reports the DOCTYPE rather than the
  // parser's message.
  if (m_sawDoctype) {
    m_document.reset();
    m_failure = "the file declares a DOCTYPE; an export never has one, nor any entity";
    return false;
  }
  if (!context->wellFormed || m_document == nullptr) {
    m_document.reset();
    m_failure = "not well-formed XML" + (message.empty() ? std::string() : ", " + message);
    return false;
  }
  return true;
}
