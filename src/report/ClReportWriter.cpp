/*
 * Writes the report document through a ClXmlWriter as a REPORT root holding SYSTEM, BASIC and
 * DATA, in that order. WriteReport runs each section only when the previous one returned 1, and
 * every section stops at the first tag the file does not take. Cycle ticks the sub-progress
 * between fields. Step moves the main progress over spans counted from m_sProgressBase. The row
 * index that DATA reads is built in WriteData and cleared when WriteReport ends, so row lookups
 * only answer during a write.
 */
#include "report/ClReportWriter.h"

#include <cstring>
#include <string>

#include "platform/StDATAINFO.h"
#include "aggregate/ClProgressTarget.h"
#include "report/ClSupportInfo.h"
#include "report/ClXmlWriter.h"
#include "report/FullWidth.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n";
constexpr char kBusinessPrefix[] = "KV25";
constexpr char kFormatVersion[] = "1";
constexpr char kComponentVersion[] = "18.00.00";  // string resource 1 of the program
// Written as PROGRAMVER whenever the support info returns an empty version.
constexpr char kDefaultProgramVersion[] = "18.00.0X";
// Progress spans: SYSTEM moves from base to base+100, BASIC to base+200, and DATA to the fixed end
// 1000; with base 500 the steps are 500→600, 600→700, 700→1000.
constexpr int kSystemSpan = 100;
constexpr int kBasicSpan = 200;
constexpr int kProgressEnd = 1000;

// Depths are the number of tabs that indent the written line.
constexpr int kDepthRoot = 0;
constexpr int kDepthSection = 1;
constexpr int kDepthLeaf = 2;

// The name array may be filled without a terminator; strnlen bounds the read to the array's size,
// so an unterminated name keeps all its bytes.
std::string CompanyName(const StDATAINFO& data) {
  return std::string(data.szCompanyName, strnlen(data.szCompanyName, sizeof(data.szCompanyName)));
}

}  // namespace

ClReportWriter::ClReportWriter() = default;

ClReportWriter::~ClReportWriter() = default;

void ClReportWriter::Cycle() {
  if (m_pProgress != nullptr) m_pProgress->CycleSubProgress();
}

// The target takes 16-bit positions, so both ends are narrowed here.
void ClReportWriter::Step(int from, int to) {
  if (m_pProgress != nullptr) m_pProgress->StepProgress(static_cast<int16_t>(from), static_cast<int16_t>(to));
}

// Null data returns 0 before any file is opened.
int ClReportWriter::WriteReport(const char* pszPath, int16_t functionNo, const StDATAINFO* pData) {
  if (pData == nullptr) return 0;
  ClXmlWriter writer;
  writer.Open(m_pFile, pszPath);
  // Neither the declaration's nor the root's result is checked here. A failed write closes the
  // writer's file, so WriteSystem's first tag then fails and the result becomes 0.
  writer.WriteString(kDeclaration);
  writer.StartElement("REPORT", kDepthRoot);
  Cycle();

  // Chained: each section runs only after the previous one returned 1. Cycle runs once before
  // BASIC and DATA, and once more after DATA succeeds.
  int result = WriteSystem(writer, functionNo);
  if (result) {
    Cycle();
    result = WriteBasic(writer, pData);
  }
  if (result) {
    Cycle();
    result = WriteData(writer, pData);
  }
  if (result) Cycle();
  // The root is closed even after a failure, as far as the file still takes it; a document
  // whose root end tag did not reach the file is not whole.
  if (!writer.EndElement("REPORT", kDepthRoot)) result = 0;
  writer.Close();
  // Drops the pointers into this report's rows; the next WriteData rebuilds the index from
  // m_pRows.
  m_rowIndex.clear();
  return result;
}

int ClReportWriter::WriteSystem(ClXmlWriter& writer, int16_t functionNo) {
  if (!writer.StartElement("SYSTEM", kDepthSection)) return 0;
  if (!writer.WriteElement("GYOUMUPREFIX", kBusinessPrefix, kDepthLeaf)) return 0;
  Cycle();
  if (!writer.WriteElement("VERSION", kFormatVersion, kDepthLeaf)) return 0;
  Cycle();
  // The function number goes out as plain decimal text, for example 3 as "3".
  if (!writer.WriteElement("FUNCTIONID", std::to_string(functionNo), kDepthLeaf)) return 0;
  Cycle();
  if (!writer.WriteElement("CONNECTEDPROGRAMVER", kComponentVersion, kDepthLeaf)) return 0;
  Cycle();
  {
    // When the support info has no product name, the edition name is written instead; if that is
    // empty too, PROGRAMNAME is an empty element.
    ClSupportInfo support(m_pMessages, m_hOwnerWnd);
    std::string name = support.GetProductName();
    if (name.empty()) name = m_strEditionName;
    if (!writer.WriteElement("PROGRAMNAME", name, kDepthLeaf)) return 0;
    Cycle();
    std::string version = support.GetProductVersion();
    if (version.empty()) version = kDefaultProgramVersion;
    if (!writer.WriteElement("PROGRAMVER", version, kDepthLeaf)) return 0;
    Cycle();
  }
  if (!writer.EndElement("SYSTEM", kDepthSection)) return 0;
  Step(m_sProgressBase, m_sProgressBase + kSystemSpan);
  return 1;
}

int ClReportWriter::WriteBasic(ClXmlWriter& writer, const StDATAINFO* pData) {
  // A nonzero lCostReport selects F3 over F1 here, and the same flag makes WriteData add the cost
  // schedule.
  const char* cos = pData->lCostReport != 0 ? "F3" : "F1";
  if (!writer.StartElement("BASIC", kDepthSection)) return 0;
  if (!writer.WriteElement("KOMONSAKINAME", FullWidthCompanyName(CompanyName(*pData)), 2)) return 0;
  Cycle();
  // Dates are written as the decimal text of their stored integers, with no formatting.
  if (!writer.WriteElement("JIGYOUNENDOFROM", std::to_string(pData->lStartDate), 2)) return 0;
  Cycle();
  if (!writer.WriteElement("JIGYOUNENDOTO", std::to_string(pData->lEndDate), 2)) return 0;
  Cycle();
  // The pattern codes are the statements' fixed layout; only Cos follows the data set.
  const bool written = writer.StartElement("PATTERN", 2) && writer.StartElement("BS", 3) &&
                       writer.StartElement("CA", 4) && writer.WriteElement("Doubtful", "A2", 5) &&
                       writer.EndElement("CA", 4) && writer.StartElement("PPE", 4) &&
                       writer.WriteElement("DepImp", "B4", 5) && writer.EndElement("PPE", 4) &&
                       writer.StartElement("IOA", 4) && writer.WriteElement("Doubtful", "C2", 5) &&
                       writer.WriteElement("DepImp", "D4", 5) && writer.EndElement("IOA", 4) &&
                       writer.EndElement("BS", 3) && writer.StartElement("PL", 3) &&
                       writer.WriteElement("Sales", "E3", 4) && writer.WriteElement("Cos", cos, 4) &&
                       writer.WriteElement("Sga", "G1", 4) && writer.EndElement("PL", 3) &&
                       writer.EndElement("PATTERN", 2);
  // The && chain stops at the first tag that fails, and the whole pattern block gets a single
  // Cycle.
  if (!written) return 0;
  Cycle();
  if (!writer.EndElement("BASIC", kDepthSection)) return 0;
  Step(m_sProgressBase + kSystemSpan, m_sProgressBase + kBasicSpan);
  return 1;
}

// The index is built first so that every statement lookup sees the current m_pRows. If it runs out
// of memory, 0 is returned before any DATA tag is written. Notes are written only when m_bNotes is
// exactly 1.
int ClReportWriter::WriteData(ClXmlWriter& writer, const StDATAINFO* pData) {
  if (!IndexRows()) return 0;
  if (!writer.StartElement("DATA", kDepthSection)) return 0;
  if (!WriteBalanceSheet(writer)) return 0;
  if (!WriteIncomeStatement(writer)) return 0;
  if (pData->lCostReport != 0 && !WriteCostOfGoodsManufactured(writer)) return 0;
  if (!WriteChangesInNetAssets(writer)) return 0;
  if (m_bNotes == 1 && !WriteNotesList(writer)) return 0;
  if (!writer.EndElement("DATA", kDepthSection)) return 0;
  Step(m_sProgressBase + kBasicSpan, kProgressEnd);
  return 1;
}
