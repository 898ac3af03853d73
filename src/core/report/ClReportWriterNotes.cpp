// The notes to the non-consolidated statements: the fixed notes tree, walked in order, with
// each shown note's text lines taken from the saved notes text.
#include <string>
#include <vector>

#include "aggregate/NoteSettings.h"
#include "report/ClReportWriter.h"
#include "report/ClXmlWriter.h"
#include "report/StNOTEDEF.h"

namespace {

constexpr char kListElement[] = "ListNotesNonConsolidated";
constexpr char kLineElement[] = "Line";

// A note's entry in the notes lines, by position after its "<ID>" line.
constexpr char kIdTag[] = "<ID>";
constexpr char kDispTag[] = "<Disp>";
constexpr char kValueTag[] = "<Value>";
constexpr char kLineTag[] = "<Line>";
constexpr char kLineEndTag[] = "</Line>";
constexpr std::size_t kDispLineOffset = 3;
constexpr std::size_t kValueLineOffset = 4;
constexpr std::size_t kFirstTextLineOffset = 5;
constexpr char kDispShown = '1';

constexpr std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// The line names the note: its number appears somewhere after the line's first "<ID>".
bool NamesNote(const std::string& line, const std::string& number) {
  const std::size_t id = line.find(kIdTag);
  return id != std::string::npos && line.find(number, id + Length(kIdTag)) != std::string::npos;
}

// Everything after the line's first "<Line>", without any "</Line>".
std::string LineText(const std::string& line, std::size_t tag) {
  const std::string rest = line.substr(tag + Length(kLineTag));
  std::string text;
  std::size_t position = 0;
  for (std::size_t found = rest.find(kLineEndTag); found != std::string::npos;
       found = rest.find(kLineEndTag, position)) {
    text.append(rest, position, found - position);
    position = found + Length(kLineEndTag);
  }
  return text.append(rest, position, std::string::npos);
}

}  // namespace

bool ClReportWriter::IsNoteDisplayed(int32_t noteNo) const {
  if (m_pNoteLines == nullptr) return false;
  const std::vector<std::string>& lines = *m_pNoteLines;
  const std::string number = std::to_string(noteNo);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!NamesNote(lines[i], number)) continue;
    // An entry without its display line does not decide; a later one may.
    if (i + kDispLineOffset >= lines.size()) continue;
    const std::string& disp = lines[i + kDispLineOffset];
    const std::size_t tag = disp.find(kDispTag);
    if (tag == std::string::npos) continue;
    const std::size_t flag = tag + Length(kDispTag);
    return flag < disp.size() && disp[flag] == kDispShown;
  }
  return false;
}

bool ClReportWriter::IsNoteShown(const StNOTEDEF& note) const {
  if (m_pNoteDisp == nullptr || note.sGroup < 0 || static_cast<std::size_t>(note.sGroup) >= kNoteDispCount) {
    return false;
  }
  return (*m_pNoteDisp)[static_cast<std::size_t>(note.sGroup)] != 0 && IsNoteDisplayed(note.lNoteNo);
}

void ClReportWriter::WriteNoteLines(ClXmlWriter& writer, int32_t noteNo) {
  if (m_pNoteLines == nullptr) return;
  const std::vector<std::string>& lines = *m_pNoteLines;
  const std::string number = std::to_string(noteNo);
  std::size_t entry = 0;
  while (entry < lines.size() && !NamesNote(lines[entry], number)) ++entry;
  if (entry == lines.size()) return;
  if (entry + kValueLineOffset >= lines.size()) return;
  if (lines[entry + kValueLineOffset].find(kValueTag) == std::string::npos) return;
  for (std::size_t i = entry + kFirstTextLineOffset; i < lines.size() && writer.Ok(); ++i) {
    const std::size_t tag = lines[i].find(kLineTag);
    if (tag == std::string::npos) return;
    writer.WriteElement(kLineElement, LineText(lines[i], tag));
  }
}

void ClReportWriter::WriteNoteTree(ClXmlWriter& writer, std::size_t row, std::size_t& next) {
  next = kNoteDefRows;
  if (row >= kNoteDefRows) return;
  const StNOTEDEF& note = g_arrNoteDef[row];
  std::size_t end = row + 1;
  while (end < kNoteDefRows && !IsNoteDefEnd(g_arrNoteDef[end]) && g_arrNoteDef[end].sDepth > note.sDepth) ++end;
  next = end;

  // A note that is not shown is passed through: its shown descendants are written once each,
  // at their own depths (the table's depths rise one level per generation).
  if (IsNoteShown(note)) {
    writer.Open(note.pszElement);
    WriteNoteLines(writer, note.lNoteNo);
  } else {
    writer.OpenUnwritten();
  }
  for (std::size_t child = row + 1; child < end && writer.Ok();) {
    std::size_t after = end;
    WriteNoteTree(writer, child, after);
    child = after;
  }
  writer.Close();
}

bool ClReportWriter::WriteNotesList(ClXmlWriter& writer) {
  writer.Open(kListElement);
  for (std::size_t row = 0; row < kNoteDefRows && !IsNoteDefEnd(g_arrNoteDef[row]) && writer.Ok();) {
    std::size_t after = kNoteDefRows;
    WriteNoteTree(writer, row, after);
    row = after;
  }
  writer.Close();
  return writer.Ok();
}
