#pragma once
#include <cstdint>
#include <string>

// The call trace: one UTF-8 line per library call, appended to the file standin.json names, so
// that end-to-end tests can check which calls a run made and in which order.
class ClStandinTrace {
public:
  // Empty path: no trace.
  void SetFile(const std::string& utf8Path) { m_path = utf8Path; }
  const std::string& File() const { return m_path; }
  // Appends the line; a trace file that cannot be written is not an error of the call traced.
  void Write(const std::string& utf8Line) const;

  // Escapes a free text (the last field of a line): backslash, line breaks, tabs and other
  // control bytes become \\, \n, \r, \t and \xHH.
  static std::string Text(const std::string& utf8);
  // As Text, and a space becomes \s, so that the value stays one word of the line.
  static std::string Word(const std::string& utf8);
  // A code page 932 text as a word of the line (converted to UTF-8).
  static std::string Cp932Word(const std::string& cp932);
  // "null" or "nonzero": whether a handle or pointer was given.
  static const char* Presence(const void* pointer);
  static std::string Hex(uint32_t value);

private:
  std::string m_path;
};
