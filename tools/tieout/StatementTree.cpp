/*
 * Turns a parsed export into a tree of StatementNode that owns its strings, checking the figures
 * while it copies. LoadFile and LoadText parse through ExportDocument and pass the result to
 * LoadDocument. LoadDocument resets m_root and runs Accept, which requires a REPORT root, copies
 * it recursively with Copy, and then requires DATA/BalanceSheet and DATA/IncomeStatement. Copy
 * checks Amount attributes and Item texts with ParseAccountYen, and the leaf figures of the
 * statement of changes in net assets with ParseYen. On a refusal m_root is left empty and
 * m_failure holds the reason.
 */
#include "StatementTree.h"

#include <charconv>
#include <memory>

#include <libxml/tree.h>

#include "ExportDocument.h"

namespace {
struct XmlTextFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlTextPtr = std::unique_ptr<xmlChar, XmlTextFree>;

// A null libxml2 string becomes an empty string.
std::string ToString(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

// The figures of the statement of changes in net assets: sums of accounts, in 64-bit yen.
bool IsEquitySum(const std::string& name) {
  return name == "BalanceEndPreviousPeriod" || name == "TotalChangesItemsDuringPeriod" || name == "Amount" ||
         name == "BalanceEndCurrentPeriod";
}

// Copies one element and its subtree; false with a reason for a figure that is not a number.
bool Copy(const xmlNode* element, StatementNode* out, std::string* failure) {
  out->name = ToString(element->name);
  if (xmlHasProp(element, BAD_CAST "Label") != nullptr) {
    out->label = ToString(XmlTextPtr(xmlGetProp(element, BAD_CAST "Label")).get());
  }
  // An empty Amount leaves hasAmount set and amount at 0; any other value must be a nonzero figure
  // that one account can hold.
  if (xmlHasProp(element, BAD_CAST "Amount") != nullptr) {
    out->hasAmount = true;
    const std::string amount = ToString(XmlTextPtr(xmlGetProp(element, BAD_CAST "Amount")).get());
    if (!amount.empty() && !ParseAccountYen(amount, &out->amount)) {
      *failure = out->name + " (line " + std::to_string(xmlGetLineNo(element)) + ") has Amount \"" + amount +
                 "\", not a whole number of yen that one account can hold";
      return false;
    }
  }
  // Text and CDATA pieces are appended in document order, so text split around child elements
  // forms one string. Element children are copied depth first, and the first failure stops the
  // whole copy.
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      out->text += ToString(child->content);
    } else if (child->type == XML_ELEMENT_NODE) {
      out->children.emplace_back();
      if (!Copy(child, &out->children.back(), failure)) return false;
    }
  }
  // Only a leaf with one of these names must hold a figure, and zero is accepted here, unlike for
  // an Item.
  if (IsEquitySum(out->name) && out->children.empty() && !ParseYen(out->text, nullptr)) {
    *failure = out->name + " (line " + std::to_string(xmlGetLineNo(element)) + ") holds \"" + out->text +
               "\", not a whole number of yen within 64 bits";
    return false;
  }
  if (out->name == "Item" && !ParseAccountYen(out->text, nullptr)) {
    *failure = "Item \"" + out->label + "\" (line " + std::to_string(xmlGetLineNo(element)) + ") holds \"" +
               out->text + "\", not a whole number of yen that one account can hold";
    return false;
  }
  return true;
}

// Takes the parsed document when it is an exported statements document.
bool Accept(const xmlDoc* document, StatementNode* root, std::string* failure) {
  const xmlNode* element = xmlDocGetRootElement(document);
  if (element == nullptr || ToString(element->name) != "REPORT") {
    *failure = "the root element is " + (element ? "<" + ToString(element->name) + ">" : std::string("missing")) +
               ", not <REPORT>: not an exported statements document";
    return false;
  }
  // Cleared only after the root check, because that branch writes its own reason.
  failure->clear();
  if (!Copy(element, root, failure)) {
    *root = StatementNode();
    return false;
  }
  for (const char* required : {"DATA/BalanceSheet", "DATA/IncomeStatement"}) {
    if (root->Find(required) == nullptr) {
      *failure = std::string("REPORT has no ") + required + ": not an exported statements document";
      *root = StatementNode();
      return false;
    }
  }
  return true;
}
}  // namespace

const StatementNode* StatementNode::Child(const std::string& childName) const {
  for (const StatementNode& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

// Each step takes the first child of that name: "DATA/BalanceSheet" goes to Child("DATA") and then
// to Child("BalanceSheet"). An empty step, as in an empty path or after a trailing slash, looks
// for a child with an empty name.
const StatementNode* StatementNode::Find(const std::string& path) const {
  const StatementNode* node = this;
  std::string::size_type from = 0;
  while (node != nullptr && from <= path.size()) {
    const std::string::size_type slash = path.find('/', from);
    const std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    node = node->Child(step);
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return node;
}

bool ParseYen(const std::string& text, int64_t* pValue) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // As the export writes it: no plus sign, no leading zeros, no "-0", no spaces.
  const char* digits = *first == '-' ? first + 1 : first;
  if (digits == last || *digits < '0' || *digits > '9') return false;
  // Rejects "007" (a zero followed by more digits) and "-0" (a zero after the sign), while "0"
  // passes.
  if (*digits == '0' && (last - digits > 1 || digits != first)) return false;
  int64_t value = 0;
  // from_chars reads the whole text, minus sign included. ec reports out of range for
  // "9223372036854775808", and a ptr short of last catches trailing characters, as in "12a".
  const std::from_chars_result result = std::from_chars(first, last, value);
  // The smallest 64-bit value has no positive counterpart; the export's figures are symmetric.
  if (result.ec != std::errc() || result.ptr != last || value == INT64_MIN) return false;
  if (pValue != nullptr) *pValue = value;
  return true;
}

bool ParseAccountYen(const std::string& text, int64_t* pValue) {
  int64_t value = 0;
  // Zero balances are never listed: an account or heading amount of 0 is no export's.
  if (!ParseYen(text, &value) || value == 0 || value > kLargestAccountYen || value < -kLargestAccountYen) return false;
  if (pValue != nullptr) *pValue = value;
  return true;
}

bool StatementTree::LoadFile(const std::string& path) {
  ExportDocument document;
  if (!document.LoadFile(path)) {
    m_root = StatementNode();
    m_failure = document.Failure();
    return false;
  }
  // The tree keeps its own copies of names and texts, so nothing in it points into the parsed
  // document once LoadDocument returns.
  return LoadDocument(document.Document());
}

bool StatementTree::LoadText(const std::string& bytes) {
  ExportDocument document;
  if (!document.LoadBytes(bytes)) {
    m_root = StatementNode();
    m_failure = document.Failure();
    return false;
  }
  return LoadDocument(document.Document());
}

bool StatementTree::LoadDocument(const xmlDoc* document) {
  // Reset first, so a refusal by Accept cannot leave an earlier load's tree in place.
  m_root = StatementNode();
  return Accept(document, &m_root, &m_failure);
}
