/*
 * Renders a parsed export into a page by applying the built-in statements stylesheet with libxslt
 * and EXSLT, then saves the result to a file. The tool's checks become a separate document whose
 * check elements the stylesheet reaches through the extension function tieout:checks(). That
 * function finds the document through the transform context's _private. Caller parameters go in as
 * XPath string literals, file and network writes are forbidden, and xsl:message text is collected
 * so that a refused transform reports its first line.
 */
#include "PreviewPage.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "ExportDocument.h"
#include "TieOut.h"
#include "TieOutReport.h"

namespace {
// The namespace of the tool's functions; the stylesheet asks function-available() for them.
const xmlChar* const kToolNamespace = BAD_CAST "urn:bel-export:tieout";
// Local name of the extension function, which Write registers under kToolNamespace.
const xmlChar* const kChecksFunction = BAD_CAST "checks";
// Base name given to the embedded stylesheet when it is parsed; its relative references resolve
// against it.
const char* const kStylesheetName = "statements.xsl";

struct DocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct StylesheetFree {
  void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct TransformFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct SecurityFree {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// Gives the status words written to each check element; the return after the switch covers a value
// outside the enum.
const char* StatusName(TieStatus status) {
  switch (status) {
    case TieStatus::Agrees: return "agrees";
    case TieStatus::WithinTruncation: return "within";
    case TieStatus::Differs: return "differs";
    case TieStatus::Missing: return "missing";
  }
  return "missing";
}

// Plain decimal digits with a leading minus sign: the form the stylesheet formats.
std::string Digits(__int128 value) {
  // Every comma of FormatYen's text is dropped, so "-1,234,567" would become "-1234567".
  std::string grouped = FormatYen(value);
  std::string digits;
  for (const char c : grouped) {
    if (c != ',') digits += c;
  }
  return digits;
}

// The checks as <check> elements with the attributes the stylesheet's own checks carry.
xmlDoc* ChecksDocument(const TieOut& tieOut) {
  // The caller owns the returned document; Write frees it after the transform.
  xmlDoc* document = xmlNewDoc(BAD_CAST "1.0");
  xmlNode* root = xmlNewNode(nullptr, BAD_CAST "checks");
  xmlDocSetRootElement(document, root);
  for (const TieOutCheck& check : tieOut.Checks()) {
    xmlNode* node = xmlNewChild(root, nullptr, BAD_CAST "check", nullptr);
    // A missing check has no amounts, so all three are written as 0 and only its status sets it
    // apart.
    const bool missing = check.status == TieStatus::Missing;
    const std::pair<const char*, std::string> attributes[] = {
        {"group", check.group},
        {"subject", check.subject},
        {"basis", check.basis},
        {"stated", missing ? std::string("0") : Digits(check.stated)},
        {"computed", missing ? std::string("0") : Digits(check.computed)},
        {"difference", missing ? std::string("0") : Digits(check.Difference())},
        {"binding", check.binding ? "yes" : "no"},
        {"note", check.note},
        {"status", StatusName(check.status)},
    };
    // Every attribute is set on each check, empty strings included, so the stylesheet can read
    // them without testing whether they are there.
    for (const auto& [name, value] : attributes) xmlNewProp(node, BAD_CAST name, BAD_CAST value.c_str());
  }
  return document;
}

// tieout:checks(): the tool's checks, in order.
void ChecksFunction(xmlXPathParserContextPtr parser, int argumentCount) {
  // tieout:checks() takes no arguments; any other count raises an XPath arity error.
  if (argumentCount != 0) {
    xmlXPathSetArityError(parser);
    return;
  }
  xsltTransformContextPtr transform = xsltXPathGetTransformContext(parser);
  // Write stores the checks document in _private before the transform. Without one the function
  // returns an empty node set instead of failing.
  const auto* checks = static_cast<const xmlDoc*>(transform ? transform->_private : nullptr);
  xmlNodeSetPtr nodes = xmlXPathNodeSetCreate(nullptr);
  if (checks != nullptr) {
    // The node set refers to the checks document's own nodes, in document order, so that document
    // must outlive the transform.
    for (xmlNode* node = xmlDocGetRootElement(checks)->children; node != nullptr; node = node->next) {
      xmlXPathNodeSetAdd(nodes, node);
    }
  }
  valuePush(parser, xmlXPathWrapNodeSet(nodes));
}

// Any text as an XPath string literal, so that a parameter is never read as an expression.
std::string XPathString(const std::string& text) {
  // Splits the text at each single quote and joins the pieces with concat, putting each quote in
  // double quotes: a'b becomes concat('', 'a', "'", 'b'). The leading '' gives concat at least two
  // arguments even when the text has no quote, and empty text gives concat('', '').
  std::string literal = "concat(''";
  std::string::size_type from = 0;
  while (from <= text.size()) {
    const std::string::size_type quote = text.find('\'', from);
    const std::string piece = text.substr(from, quote == std::string::npos ? std::string::npos : quote - from);
    literal += ", '" + piece + "'";
    if (quote == std::string::npos) break;
    literal += ", \"'\"";
    from = quote + 1;
  }
  return literal + ")";
}

// Collects every generic message libxslt reports during one Write, xsl:message output included;
// each call clears it at its start.
std::string g_stylesheetMessage;

void KeepStylesheetMessage(void*, const char* format, ...) {
  // xsl:message text arrives in pieces; the first line is the reason.
  va_list arguments;
  va_start(arguments, format);
  char buffer[512];
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  g_stylesheetMessage += buffer;
}
}  // namespace

bool PreviewPage::Write(xmlDoc* document, const TieOut& tieOut, const Parameters& parameters,
                        const std::string& path) {
  QuietXml();
  // EXSLT is registered only once per process, so the stylesheet can call its functions.
  static const bool registered = [] {
    exsltRegisterAll();
    return true;
  }();
  (void)registered;
  g_stylesheetMessage.clear();
  // Sends libxslt's messages into g_stylesheetMessage instead of the terminal.
  xsltSetGenericErrorFunc(nullptr, KeepStylesheetMessage);
  std::unique_ptr<xmlDoc, DocumentFree> styleDocument(
      xmlReadMemory(reinterpret_cast<const char*>(kPreviewStylesheet), static_cast<int>(kPreviewStylesheetSize),
                    kStylesheetName, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!styleDocument) {
    m_failure = "the built-in stylesheet does not parse";
    return false;
  }
  // On success the stylesheet takes ownership of the parsed document. So styleDocument gives it up
  // only after this check, and still frees it when the parse fails.
  const std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(styleDocument.get()));
  if (!style) {
    m_failure = "the built-in stylesheet is not usable";
    return false;
  }
  styleDocument.release();  // the stylesheet owns it now
  const std::unique_ptr<xmlDoc, DocumentFree> checks(ChecksDocument(tieOut));
  const std::unique_ptr<xsltTransformContext, TransformFree> transform(
      xsltNewTransformContext(style.get(), document));
  const std::unique_ptr<xsltSecurityPrefs, SecurityFree> security(xsltNewSecurityPrefs());
  if (!transform || !security) {
    m_failure = "the page could not be started";
    return false;
  }
  // Only the stylesheet itself is read (its table of Japanese names); nothing is written.
  for (const xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
    // Reading files stays allowed for the stylesheet's own table; only file and folder writes and
    // network access are forbidden. The prefs take effect once they are attached to the context.
    xsltSetSecurityPrefs(security.get(), option, xsltSecurityForbid);
  }
  xsltSetCtxtSecurityPrefs(security.get(), transform.get());
  // Set before the transform so that ChecksFunction can find the checks. `checks` is declared
  // before `transform`, so it is freed after it.
  transform->_private = checks.get();
  xsltRegisterExtFunction(transform.get(), kChecksFunction, kToolNamespace, ChecksFunction);

  // Builds the null-terminated array of names and values that libxslt expects, each value an XPath
  // expression. `texts` is not changed after `pointers` is filled, so the pointers stay valid
  // through the transform.
  std::vector<std::string> texts;
  for (const auto& [name, value] : parameters) {
    texts.push_back(name);
    texts.push_back(XPathString(value));
  }
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  pointers.push_back(nullptr);
  const std::unique_ptr<xmlDoc, DocumentFree> page(
      xsltApplyStylesheetUser(style.get(), document, pointers.data(), nullptr, nullptr, transform.get()));
  // Drops whatever libxml2 reported during the transform; the reason comes only from the
  // stylesheet's messages.
  TakeXmlMessage();
  // A stylesheet that terminates with xsl:message stops the transform. Its first message line is
  // the reason, or a fixed sentence when it said nothing.
  if (!page || transform->state == XSLT_STATE_STOPPED) {
    std::string reason = g_stylesheetMessage;
    const auto end = reason.find('\n');
    if (end != std::string::npos) reason.resize(end);
    m_failure = "no page: " + (reason.empty() ? std::string("the stylesheet refused the document") : reason);
    return false;
  }
  // Serialized with the stylesheet's output settings; a negative result means the file could not
  // be written.
  if (xsltSaveResultToFilename(path.c_str(), page.get(), style.get(), 0) < 0) {
    m_failure = "the page " + path + " cannot be written";
    return false;
  }
  return true;
}
