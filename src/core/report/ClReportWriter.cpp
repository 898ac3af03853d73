/*
 * Writes the REPORT document through ClXmlWriter: WriteReport writes the declaration and the root,
 * then SYSTEM, BASIC and DATA, each only if every earlier one succeeded. A section fails either by
 * returning false or by leaving writer.Ok() false, and the chain stops there. The root is still
 * closed after a failure. The sub bar cycles between sections and after each leaf, and each
 * finished section steps the run phase. The row index is built when DATA starts and is cleared
 * after every document, whether it succeeded or failed.
 */
#include "report/ClReportWriter.h"

#include <cstring>
#include <string>
#include <utility>

#include "BelVersion.h"
#include "aggregate/ClAccountRowList.h"
#include "progress/ClProgressTarget.h"
#include "progress/RunPhases.h"
#include "platform/StDATAINFO.h"
#include "report/ClXmlWriter.h"
#include "report/FullWidth.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
constexpr char kBusinessPrefix[] = "KV25";
constexpr char kFormatVersion[] = "1";
constexpr char kComponentVersion[] = BEL_VERSION_TEXT;  // string resource 1 of the program
// Used as PROGRAMVER only when the support text gives no product version.
constexpr char kDefaultProgramVersion[] = "18.00.0X";
// Only the root stays open when a section fails.
constexpr std::size_t kRootDepth = 1;

// The name field need not end in a NUL: strnlen stops at the field's size, so a full field gives
// all its bytes and nothing beyond it.
std::string CompanyName(const StDATAINFO& data) {
  return std::string(data.szCompanyName, strnlen(data.szCompanyName, sizeof(data.szCompanyName)));
}

}  // namespace

ClReportWriter::ClReportWriter(const ClAccountRowList& rows, ReportContent content, const ReportOutlets& outlets)
    : m_rows(rows),
      m_pProgress(outlets.progress),
      m_hOwnerWnd(outlets.messageOwner),
      m_pMessages(outlets.messages),
      m_sStatement(content.statement),
      m_pNoteLines(content.noteLines),
      m_pNoteDisp(content.noteDisp),
      m_strEditionName(std::move(content.editionName)),
      m_support(std::move(content.support)) {}

ClReportWriter::~ClReportWriter() = default;

void ClReportWriter::Cycle() {
  if (m_pProgress != nullptr) m_pProgress->CycleSubProgress();
}

bool ClReportWriter::WriteReport(ClOutputFile& file, int16_t functionNo, const StDATAINFO& data) {
  ClXmlWriter writer(file);
  writer.WriteString(kDeclaration);
  writer.Open("REPORT");
  Cycle();

  bool result = WriteSystem(writer, functionNo);
  if (result) {
    Cycle();
    result = WriteBasic(writer, data);
  }
  if (result) {
    Cycle();
    result = WriteData(writer, data);
  }
  // The last cycle comes only after DATA succeeded.
  if (result) Cycle();
  // The root is closed even after a failure, as far as the file still takes it.
  writer.Abandon(kRootDepth);
  // After Abandon only the root is open, so this Close writes the root's end tag.
  writer.Close();
  // Clearing here leaves no index between documents; the next WriteReport builds it again in
  // WriteData.
  m_index.Clear();
  // Both must hold: sections that succeeded still fail the report when the file refused the root's
  // end tag.
  return result && writer.Ok();
}

bool ClReportWriter::WriteSystem(ClXmlWriter& writer, int16_t functionNo) {
  // Each leaf moves the sub bar once it is in the file.
  const auto leaf = [&](const char* name, const std::string& text) {
    writer.WriteElement(name, text);
    // A false here makes the caller's || chain skip every later leaf and leaves SYSTEM open for
    // Abandon.
    if (!writer.Ok()) return false;
    Cycle();
    return true;
  };
  writer.Open("SYSTEM");
  if (!leaf("GYOUMUPREFIX", kBusinessPrefix) || !leaf("VERSION", kFormatVersion) ||
      !leaf("FUNCTIONID", std::to_string(functionNo)) || !leaf("CONNECTEDPROGRAMVER", kComponentVersion)) {
    return false;
  }
  // An empty product name falls back to the edition name. The version falls back to the fixed
  // default in the same way.
  const std::string& name = m_support.productName.empty() ? m_strEditionName : m_support.productName;
  if (!leaf("PROGRAMNAME", name)) return false;
  const std::string version =
      m_support.productVersion.empty() ? std::string(kDefaultProgramVersion) : m_support.productVersion;
  if (!leaf("PROGRAMVER", version)) return false;
  writer.Close();
  if (!writer.Ok()) return false;
  // The phase steps only after SYSTEM's end tag reached the file.
  StepPhase(m_pProgress, EnRunPhase::SystemWritten);
  return true;
}

bool ClReportWriter::WriteBasic(ClXmlWriter& writer, const StDATAINFO& data) {
  const auto leaf = [&](const char* name, const std::string& text) {
    writer.WriteElement(name, text);
    if (!writer.Ok()) return false;
    Cycle();
    return true;
  };
  writer.Open("BASIC");
  // The company name is turned to full width before it is written.
  if (!leaf("KOMONSAKINAME", FullWidthCompanyName(CompanyName(data))) ||
      !leaf("JIGYOUNENDOFROM", std::to_string(data.lStartDate)) ||
      !leaf("JIGYOUNENDOTO", std::to_string(data.lEndDate))) {
    return false;
  }
  // The pattern codes are the statements' fixed layout; only Cos follows the data set.
  writer.Open("PATTERN");
  // The pattern writes are not checked one by one; any failure among them shows in the single Ok
  // check after PATTERN closes.
  writer.Open("BS");
  writer.Open("CA");
  writer.WriteElement("Doubtful", "A2");
  writer.Close();
  writer.Open("PPE");
  writer.WriteElement("DepImp", "B4");
  writer.Close();
  writer.Open("IOA");
  writer.WriteElement("Doubtful", "C2");
  writer.WriteElement("DepImp", "D4");
  writer.Close();
  writer.Close();
  writer.Open("PL");
  writer.WriteElement("Sales", "E3");
  // The same lCostReport flag decides in WriteData whether the cost of goods manufactured schedule
  // is written.
  writer.WriteElement("Cos", data.lCostReport != 0 ? "F3" : "F1");
  writer.WriteElement("Sga", "G1");
  writer.Close();
  writer.Close();  // PATTERN
  if (!writer.Ok()) return false;
  Cycle();
  writer.Close();  // BASIC
  if (!writer.Ok()) return false;
  StepPhase(m_pProgress, EnRunPhase::BasicWritten);
  return true;
}

bool ClReportWriter::WriteData(ClXmlWriter& writer, const StDATAINFO& data) {
  // The index is built before any DATA tag, so a failed build leaves no empty DATA element. It
  // reflects the rows as they are when the document is written.
  if (!m_index.Build(m_rows)) return false;
  writer.Open("DATA");
  if (!WriteBalanceSheet(writer)) return false;
  if (!WriteIncomeStatement(writer)) return false;
  if (data.lCostReport != 0 && !WriteCostOfGoodsManufactured(writer)) return false;
  if (!WriteChangesInNetAssets(writer)) return false;
  // The list of notes is written only when notes lines were given.
  if (m_pNoteLines != nullptr && !WriteNotesList(writer)) return false;
  writer.Close();
  if (!writer.Ok()) return false;
  StepPhase(m_pProgress, EnRunPhase::DataWritten);
  return true;
}
