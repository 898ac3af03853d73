#pragma once
#include <memory>
#include <string>

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

// The document's XSD, read from its file alone (no imports or includes are fetched), and the
// validation of a parsed export against it with the first violation as one line.
class SchemaCheck {
public:
  bool LoadFile(const std::string& path);
  // False with the first violation, "line N: element X: ...".
  bool Validate(xmlDoc* document);

  const std::string& Failure() const { return m_failure; }

private:
  struct SchemaFree {
    void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
  };
  std::unique_ptr<xmlSchema, SchemaFree> m_schema;
  std::string m_failure;
};
