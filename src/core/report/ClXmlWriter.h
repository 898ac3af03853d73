#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ClOutputFile;

// One attribute of a tag: written as given, its value escaped. Empty values are written too.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// Writes the report line by line into an open file: every line is a start tag, an end tag or a
// whole leaf element, indented with one tab per open element and ended with CR LF, and goes to
// the file in one write request. The writer keeps the open elements, so an end tag always
// names the element it ends at the depth it was opened. Texts are written as the code page 932
// bytes the program holds, with the five XML escapes; a control byte other than the tab becomes
// a space.
//
// The first write that fails (or a file that is not open) makes the writer fail every later
// write: the writes answer nothing, callers write a whole section and ask Ok() once.
class ClXmlWriter {
public:
  explicit ClXmlWriter(ClOutputFile& file);
  ClXmlWriter(const ClXmlWriter&) = delete;
  ClXmlWriter& operator=(const ClXmlWriter&) = delete;

  // Bytes as they are, such as the declaration line.
  void WriteString(std::string_view text);
  // The start tag of a new innermost element.
  void Open(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
  // The end tag of the innermost element.
  void Close();
  // A whole leaf element inside the innermost element, on one line.
  void WriteElement(std::string_view name, std::string_view text,
                    std::initializer_list<XmlAttribute> attributes = {});

  // A level that writes no tags: the elements inside it keep the depth they would have under
  // a written element. Ended by Close(), which then writes nothing.
  void OpenUnwritten();
  // Forgets the open elements above depth without writing their end tags: a document that
  // failed inside a section still closes only its root.
  void Abandon(std::size_t depth);

  // The writer's one answer: false once any write failed.
  [[nodiscard]] bool Ok() const { return !m_bFailed; }
  std::size_t Depth() const { return m_openNames.size(); }

  static std::string Escape(std::string_view text);

private:
  void StartLine();
  void AppendTag(std::string_view name, std::initializer_list<XmlAttribute> attributes);
  static void AppendEscaped(std::string& line, std::string_view text);
  void Send();

  ClOutputFile& m_file;
  bool m_bFailed;
  std::vector<std::string> m_openNames;  // innermost last; empty names are unwritten levels
  std::string m_line;                    // reused for every line
};
