// Names on their way into the report: label cleaning, escaping and the full-width company name.
#include <cstdint>
#include <optional>
#include <string>

#include "MemoryOutputFile.h"
#include "FuzzCheck.h"
#include "ReportCheck.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"
#include "report/FullWidth.h"
#include "text/Cp932.h"

namespace {

// Bytes below this value are control bytes, which AsRead reads as spaces.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char kTab = '\t';
// Noise entries of a single character: a label never shows them.
const char* const kSingleCharacterNoise[] = {" ", "　", "【", "】", "《", "》", "（", "）", "［", "］"};

// The characters of text, in order.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  // Steps by cp932::CharLength, so a lead byte and its trail byte form one entry: a name of one
  // two-byte character gives a single string of size 2.
  for (std::size_t i = 0; i < text.size(); i += cp932::CharLength(text, i)) {
    characters.push_back(text.substr(i, cp932::CharLength(text, i)));
  }
  return characters;
}

// What an XML parser reads from a written value: control bytes other than the tab as spaces;
// in an attribute, the tab as a space too.
std::string AsRead(const std::string& text, bool attribute) {
  std::string read;
  for (char c : text) {
    const bool control = static_cast<unsigned char>(c) < kFirstPrintable;
    // For example "a\tb" reads back unchanged as element text but as "a b" in an attribute, and a
    // line feed becomes a space in both.
    read += control && (c != kTab || attribute) ? ' ' : c;
  }
  return read;
}

void CheckCleanLabel(const std::string& name, bool whole) {
  const std::string label = ClReportWriter::CleanLabel(name);
  FUZZ_CHECK(label.size() <= name.size(), "cleaning only removes");
  // The character checks below run only on names that decode as code page 932.
  if (!whole) return;
  FUZZ_CHECK(report_check::Cp932ToUtf8(label).has_value(), "a label of whole characters stays whole");
  // The label's characters are the name's characters, some left out.
  const std::vector<std::string> kept = Characters(label);
  const std::vector<std::string> all = Characters(name);
  // A subsequence check: next moves past each match, so a label "AA" cleaned from the name "A"
  // fails at its second character.
  std::size_t next = 0;
  for (const std::string& character : kept) {
    while (next < all.size() && all[next] != character) ++next;
    FUZZ_CHECK(next < all.size(), "every label character is a name character, in order");
    ++next;
    for (const char* noise : kSingleCharacterNoise) FUZZ_CHECK(character != noise, "no bracket or space is left");
  }
}

void CheckEscapeRoundTrip(const std::string& text) {
  // Attribute values are zero-terminated texts.
  const std::string attribute = text.c_str();
  MemoryOutputFile file;
  file.Open("value.xml");
  ClXmlWriter writer(file);
  writer.WriteElement("Item", text, {{"Label", attribute}});
  FUZZ_CHECK(writer.Ok(), "the element is written");
  // The whole element must go out in a single Write call.
  FUZZ_CHECK(file.requests.size() == 1, "one write request");
  FUZZ_CHECK(report_check::LayoutFault(file.bytes).empty(), "one element on one line");
  const std::optional<std::string> utf8 = report_check::Cp932ToUtf8(file.bytes);
  FUZZ_CHECK(utf8.has_value(), "an element of whole characters is code page 932");
  std::string readText;
  std::string readLabel;
  FUZZ_CHECK(report_check::ReadLeaf(*utf8, readText, readLabel), "the element is well-formed");
  // Both sides are compared in UTF-8, the form ReadLeaf reads, after the control bytes the parser
  // turns into spaces.
  FUZZ_CHECK(readText == *report_check::Cp932ToUtf8(AsRead(text, false)), "the text reads back");
  FUZZ_CHECK(readLabel == *report_check::Cp932ToUtf8(AsRead(attribute, true)), "the attribute reads back");
}

void CheckFullWidth(const std::string& name, bool whole) {
  const std::string wide = ToFullWidth(name);
  const std::string company = FullWidthCompanyName(name);
  // A name shorter than kNameWholeBelowBytes must come through in full; a longer one may be cut,
  // but never past kNameMaxBytes.
  FUZZ_CHECK(name.size() < kNameWholeBelowBytes ? company == wide : company.size() <= kNameMaxBytes,
             "the company name is whole or cut to its limit");
  FUZZ_CHECK(wide.compare(0, company.size(), company) == 0, "a cut name is a prefix");
  if (!whole) return;
  FUZZ_CHECK(report_check::Cp932ToUtf8(company).has_value(), "the full-width name stays whole characters");
  for (const std::string& character : Characters(wide)) {
    const auto byte = static_cast<unsigned char>(character[0]);
    // A character that stays one byte must be the tab, DEL or a byte at or above 0x80; every other
    // character must be two bytes.
    FUZZ_CHECK(character.size() == 2 || byte == kTab || byte >= 0x80 || byte == 0x7F,
               "no half-width letter or control byte but the tab is left");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  // Names that do not decode still go through cleaning, widening and escaping, only without the
  // character-level checks.
  const bool whole = report_check::Cp932ToUtf8(name).has_value();
  CheckCleanLabel(name, whole);
  CheckFullWidth(name, whole);
  const std::string escaped = ClXmlWriter::Escape(name);
  FUZZ_CHECK(escaped.find_first_of("<>\"'") == std::string::npos, "no markup character is left unescaped");
  // The round trip writes a file that must convert to UTF-8, so it runs only for whole names.
  if (whole) CheckEscapeRoundTrip(name);
  return 0;
}
