#pragma once
#include <string>
#include <utility>
#include <vector>

#include <libxml/tree.h>

class TieOut;

// The preview page: the bundled stylesheet (preview/statements.xsl, built into the tool) over the
// parsed export, with the tie-out's figures handed to it as this tool computed them in integers
// (the stylesheet's own sums are XPath numbers). The transform may read nothing but the
// stylesheet itself.
class PreviewPage {
public:
  // Stylesheet parameters as given (period-from, period-to), passed as plain strings.
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // Writes the page to path; false with Failure() when the stylesheet refuses the document or
  // the file cannot be written.
  bool Write(xmlDoc* document, const TieOut& tieOut, const Parameters& parameters, const std::string& path);

  const std::string& Failure() const { return m_failure; }

private:
  std::string m_failure;
};

// The stylesheet built into the tool.
extern const unsigned char kPreviewStylesheet[];
extern const unsigned long kPreviewStylesheetSize;
