#pragma once
#include <string>

class ClOutputFile;

// Writes the report line by line: every line is a start tag, an end tag or a whole leaf
// element, indented with tabs and ended with CR LF, and goes to the file in one write request.
// Texts are written as the code page 932 bytes the program holds, with the five XML escapes;
// a control byte other than the tab becomes a space.
// A file error closes the file; every later write then answers 0.
class ClXmlWriter {
public:
  ClXmlWriter() = default;
  ~ClXmlWriter();
  ClXmlWriter(const ClXmlWriter&) = delete;
  ClXmlWriter& operator=(const ClXmlWriter&) = delete;

  // Keeps the file and the path and creates the file. -1 when either is missing; otherwise 0,
  // whether or not the file could be created (the first write then fails).
  int Open(ClOutputFile* pFile, const char* pszPath);
  int WriteString(const std::string& text);
  int StartElement(const char* pszName, int depth, const char* pszAttr1 = nullptr, const char* pszValue1 = nullptr,
                   const char* pszAttr2 = nullptr, const char* pszValue2 = nullptr);
  int EndElement(const char* pszName, int depth);
  int WriteElement(const char* pszName, const std::string& text, int depth, const char* pszAttr1 = nullptr,
                   const char* pszValue1 = nullptr, const char* pszAttr2 = nullptr,
                   const char* pszValue2 = nullptr);
  static std::string Escape(const std::string& text);
  int Close();

private:
  static void AppendAttributes(std::string& line, const char* pszAttr1, const char* pszValue1,
                               const char* pszAttr2, const char* pszValue2);

  ClOutputFile* m_pFile = nullptr;
  std::string m_strPath;
};
