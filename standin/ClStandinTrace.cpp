/*
 * Writes call-trace lines to the file set through SetFile and formats values for those lines.
 * Escape keeps a value printable and on one line, and Word also turns spaces into \s so a value
 * cannot split a space-separated line. An empty path makes Write do nothing.
 */
#include "ClStandinTrace.h"

#include "ClStandinFile.h"
#include "text/Cp932Convert.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;
constexpr int kUint32Nibbles = 8;

std::string Escape(const std::string& utf8, bool escapeSpace) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case ' ':
        out += escapeSpace ? "\\s" : " ";
        continue;
      default: break;
    }
    // The remaining control bytes and DEL become \xHH; bytes from 0x80 up pass unchanged, so UTF-8
    // text stays readable.
    if (byte < kFirstPrintable || byte == kDelete) {
      out += "\\x";
      out += kHexDigits[byte >> kNibbleBits];
      out += kHexDigits[byte & kNibbleMask];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void ClStandinTrace::Write(const std::string& utf8Line) const {
  if (!m_path.empty()) ClStandinFile::AppendLine(m_path, utf8Line);
}

std::string ClStandinTrace::Text(const std::string& utf8) { return Escape(utf8, false); }

std::string ClStandinTrace::Word(const std::string& utf8) { return Escape(utf8, true); }

std::string ClStandinTrace::Cp932Word(const std::string& cp932) { return Word(cp932::ToUtf8(cp932)); }

const char* ClStandinTrace::Presence(const void* pointer) { return pointer == nullptr ? "null" : "nonzero"; }

std::string ClStandinTrace::Hex(uint32_t value) {
  std::string digits;
  for (int shift = (kUint32Nibbles - 1) * kNibbleBits; shift >= 0; shift -= kNibbleBits) {
    const unsigned nibble = (value >> shift) & kNibbleMask;
    // Leading zero nibbles are skipped, but the last nibble never is, so Hex(0) is "0x0" and
    // Hex(0x1F) is "0x1F".
    if (digits.empty() && nibble == 0 && shift > 0) continue;
    digits += kHexDigits[nibble];
  }
  return "0x" + digits;
}
