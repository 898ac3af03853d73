#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <libxml/tree.h>

// One element of an exported statements document, as far as the tie-out needs it: its name,
// its Label and Amount attributes and its text, with its child elements in document order.
struct StatementNode {
  std::string name;
  std::string label;        // UTF-8
  bool hasAmount = false;   // the start tag carries Amount (a heading or a total line)
  int64_t amount = 0;       // Amount in yen; an empty Amount is a zero balance
  std::string text;         // the element's own text, UTF-8
  std::vector<StatementNode> children;

  // The first child of that name, or none.
  const StatementNode* Child(const std::string& childName) const;
  // Follows child names separated by '/'; none when a step is missing.
  const StatementNode* Find(const std::string& path) const;
};

// Reads an exported statements document (code page 932, see ExportDocument) into a tree of
// StatementNode. A file that does not parse, is not a REPORT with DATA, or holds an Amount or
// Item that is not a whole number one account can hold, is refused with a reason.
class StatementTree {
public:
  bool LoadFile(const std::string& path);
  bool LoadText(const std::string& bytes);
  bool LoadDocument(const xmlDoc* document);

  // Why the last load was refused.
  const std::string& Failure() const { return m_failure; }
  const StatementNode& Root() const { return m_root; }

private:
  StatementNode m_root;
  std::string m_failure;
};

// The largest balance one account can hold: the largest signed 64-bit count of ten-thousandths
// of a yen, in whole yen.
constexpr int64_t kLargestAccountYen = 922337203685477;

// A whole number of yen as the export writes it: an optional minus sign and decimal digits, no
// leading zeros, no "-0". False for anything else, and for figures beyond 64 bits.
bool ParseYen(const std::string& text, int64_t* pValue);
// The same, within what one account can hold (an Item, or a heading's Amount).
bool ParseAccountYen(const std::string& text, int64_t* pValue);
