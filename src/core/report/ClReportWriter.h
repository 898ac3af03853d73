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

// What the document says besides the rows: the equity statement, the notes when they were
// read, and the program's default name and support information (read before the document is
// written).
struct ReportContent {
  int16_t statement = 1;  // 1 shareholders' equity, 2 members' equity
  // The notes lines and their sections' display flags; without lines no list of notes is written.
  const std::vector<std::string>* noteLines = nullptr;
  const NoteDisplayFlags* noteDisp = nullptr;
  std::string editionName;  // the default program name
  SupportText support;
};

// Where the writer's effects besides the document go: the bars (none: nothing moves) and the
// warning boxes with the window that owns them (none: no box is shown).
struct ReportOutlets {
  ClProgressTarget* progress = nullptr;
  ClMessageBox* messages = nullptr;
  HWND messageOwner = nullptr;
};

// Writes one finished aggregation as the XML document the tax filing application imports:
// REPORT with SYSTEM, BASIC and DATA, moving the second half of the progress meanwhile. The
// statements are written from an index of the rows made when the document starts.
class ClReportWriter {
public:
  ClReportWriter(const ClAccountRowList& rows, ReportContent content, const ReportOutlets& outlets);
  ~ClReportWriter();
  ClReportWriter(const ClReportWriter&) = delete;
  ClReportWriter& operator=(const ClReportWriter&) = delete;

  // Writes the whole document into the open file. True when it was written; otherwise the file
  // holds what was written up to the failure and the root's end tag, as far as the file took
  // them. The caller owns and closes the file.
  [[nodiscard]] bool WriteReport(ClOutputFile& file, int16_t functionNo, const StDATAINFO& data);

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

  const ClAccountRowList& m_rows;
  ClProgressTarget* m_pProgress;
  HWND m_hOwnerWnd;  // owner of the warning boxes; none: no box is shown
  ClMessageBox* m_pMessages;
  int16_t m_sStatement;
  const std::vector<std::string>* m_pNoteLines;  // none: the notes were not read
  const NoteDisplayFlags* m_pNoteDisp;
  std::string m_strEditionName;
  SupportText m_support;
  ClRowIndex m_index;
};
