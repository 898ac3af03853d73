#pragma once
// What every report must be, checked from its bytes: code page 932 throughout, one tag per line
// ended by CR LF, and well-formed XML as the checking tool (tools/tieout) reads it.
#include <optional>
#include <string>

namespace report_check {

// The bytes decoded as code page 932 into UTF-8; none when some byte sequence is no character
// of the code page (a lone lead byte, a byte that no character starts with).
std::optional<std::string> Cp932ToUtf8(const std::string& bytes);

// Empty when every line is tab indentation and one tag or leaf element, ended by CR LF, with no
// other CR or LF anywhere; otherwise what is wrong.
std::string LayoutFault(const std::string& document);

// All of the above for a report as written; empty when it is sound.
std::string ReportFault(const std::string& document);

// The text and the Label attribute of a document that is one leaf element, as an XML parser
// reads them (UTF-8); false when it is not well-formed.
bool ReadLeaf(const std::string& utf8Element, std::string& text, std::string& label);

}  // namespace report_check
