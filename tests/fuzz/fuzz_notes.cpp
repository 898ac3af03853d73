// The saved statement settings, notes settings and notes text, and the notes list they make in
// the report.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "MemoryOutputFile.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "ReportCheck.h"
#include "aggregate/NoteLines.h"
#include "aggregate/NoteSettings.h"
#include "aggregate/ClAccountRowList.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"

namespace {

enum Part { kStatement, kNotesSettings, kNotesText, kPartCount };

constexpr char kLineBreak[] = "\r\n";
constexpr int16_t kFunctionNo = 7;
constexpr char kListStart[] = "\t\t<ListNotesNonConsolidated>\r\n";

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : kLineBreak) + lines[i];
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = SplitFuzzInput(data, size, kPartCount);
  const bool noteOn = ParseNoteOn(parts[kStatement]);
  const bool inputMode = ParseInputMode(parts[kNotesSettings]);
  // The answers are on or off by their type; on needs the key.
  FUZZ_CHECK(!noteOn || parts[kStatement].find("Note=") != std::string::npos, "the notes switch is on only with its key");
  FUZZ_CHECK(!inputMode || parts[kNotesSettings].find("InputMode") != std::string::npos,
             "the input mode is on only with its key");
  NoteDisplayFlags disp{};
  ParseNoteDisp(parts[kNotesSettings], disp);

  // The lines are the decoded text cut at its CR LF pairs, nothing lost but a final CR LF.
  const std::vector<std::string> lines = SplitNoteLines(parts[kNotesText]);
  std::string decoded = DecodeNoteEntities(parts[kNotesText]);
  for (const std::string& line : lines) FUZZ_CHECK(line.find(kLineBreak) == std::string::npos, "no line break in a line");
  if (decoded.size() >= 2 && decoded.compare(decoded.size() - 2, 2, kLineBreak) == 0) decoded.resize(decoded.size() - 2);
  FUZZ_CHECK(Join(lines) == decoded, "the lines joined give the text back");

  // The report with the notes list, as a run whose notes were entered and asked for writes it.
  ClAccountRowList rows;
  StDATAINFO info;
  std::memset(&info, 0, sizeof(info));
  std::strcpy(info.szCompanyName, "NOTES");
  info.lStartDate = 20240401;
  info.lEndDate = 20250331;
  MemoryOutputFile file;
  ReportContent content;
  content.noteLines = &lines;
  content.noteDisp = &disp;
  content.editionName = "EDITION";
  ClReportWriter report(rows, content, ReportOutlets());
  file.Open("notes.xml");
  FUZZ_CHECK(report.WriteReport(file, kFunctionNo, info), "the report is written");
  FUZZ_CHECK(file.bytes.find(kListStart) != std::string::npos, "the notes list is in the report");
  FUZZ_CHECK(report_check::LayoutFault(file.bytes).empty(), "one element per line");
  // Every note line of code page 932 characters leaves a sound report.
  if (report_check::Cp932ToUtf8(parts[kNotesText])) {
    const std::string fault = report_check::ReportFault(file.bytes);
    if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
    FUZZ_CHECK(fault.empty(), "the report is code page 932 and well-formed");
  }
  return 0;
}
