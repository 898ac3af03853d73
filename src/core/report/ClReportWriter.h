#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aggregate/NoteSettings.h"
#include "platform/WindowHandle.h"
#include "report/ClRowIndex.h"
#include "report/SupportText.h"

class ClAccountRowList;
class ClMessageBox;
class ClOutputFile;
class ClProgressTarget;
class ClXmlWriter;
struct StACCOUNTSUM;
struct StDATAINFO;
struct StNOTEDEF;

// Writes one finished aggregation as the XML document the tax filing application imports:
// REPORT with SYSTEM, BASIC and DATA, moving the second half of the progress meanwhile. The
// statements are written from an index of the rows made when the document starts.
class ClReportWriter {
public:
  ClReportWriter();
  ~ClReportWriter();
  ClReportWriter(const ClReportWriter&) = delete;
  ClReportWriter& operator=(const ClReportWriter&) = delete;

  // Writes the whole document into the open file. True when it was written; otherwise the file
  // holds what was written up to the failure and the root's end tag, as far as the file took
  // them. The caller owns and closes the file.
  [[nodiscard]] bool WriteReport(ClOutputFile& file, int16_t functionNo, const StDATAINFO& data);

  ClProgressTarget* m_pProgress = nullptr;
  const ClAccountRowList* m_pRows = nullptr;
  HWND m_hOwnerWnd = nullptr;               // owner of the warning boxes; none: no box is shown
  int16_t m_sStatement = 1;                 // 1 shareholders' equity, 2 members' equity
  bool m_bNotes = false;                    // the notes were read
  const std::vector<std::string>* m_pNoteLines = nullptr;
  const NoteDisplayFlags* m_pNoteDisp = nullptr;

  // Not part of the document's data: where messages go, the edition's display name (the
  // default program name) and the support information's product name and version, read
  // before the document is written.
  ClMessageBox* m_pMessages = nullptr;
  std::string m_strEditionName;
  SupportText m_support;

  // The label of a row: its name without brackets, spaces and the manufacturing mark.
  static std::string CleanLabel(const std::string& name);

  // True when the notes lines mark the note of that number as shown.
  bool IsNoteDisplayed(int32_t noteNo) const;

private:
  enum class StepAction { Start, Section, Items, SectionWithItems, Misclassified, MisclassifiedWarning, End, Total,
                          IncomeTaxes };
  struct StatementStep {
    const char* element;
    StepAction action;
    uint32_t natureCode;
  };

  [[nodiscard]] bool WriteBalanceSheet(ClXmlWriter& writer);
  [[nodiscard]] bool WriteIncomeStatement(ClXmlWriter& writer);
  [[nodiscard]] bool WriteCostOfGoodsManufactured(ClXmlWriter& writer);
  [[nodiscard]] bool WriteStatementSteps(ClXmlWriter& writer, const StatementStep* steps, std::size_t count);
  void StartSection(ClXmlWriter& writer, const char* element, uint32_t natureCode);
  [[nodiscard]] bool WriteItems(ClXmlWriter& writer, uint32_t natureCode);
  void WriteTotalLine(ClXmlWriter& writer, const char* element, uint32_t natureCode);
  [[nodiscard]] bool WriteIncomeTaxItems(ClXmlWriter& writer);
  [[nodiscard]] bool WriteMisclassifiedItems(ClXmlWriter& writer, bool warn);
  void WriteItemRows(ClXmlWriter& writer, const std::vector<const StACCOUNTSUM*>& rows);

  [[nodiscard]] bool WriteChangesInNetAssets(ClXmlWriter& writer);

  [[nodiscard]] bool WriteNotesList(ClXmlWriter& writer);
  // Writes the notes tree's row with its subtree; next receives the first row after the subtree.
  void WriteNoteTree(ClXmlWriter& writer, std::size_t row, std::size_t& next);
  // Shown in the notes lines and in its group's display flag.
  bool IsNoteShown(const StNOTEDEF& note) const;
  void WriteNoteLines(ClXmlWriter& writer, int32_t noteNo);

  [[nodiscard]] bool WriteSystem(ClXmlWriter& writer, int16_t functionNo);
  [[nodiscard]] bool WriteBasic(ClXmlWriter& writer, const StDATAINFO& data);
  [[nodiscard]] bool WriteData(ClXmlWriter& writer, const StDATAINFO& data);
  void Cycle();

  ClRowIndex m_index;
};
