#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/WindowHandle.h"

class ClMessageSink;
class ClOutputFile;
class ClProgressTarget;
class ClXmlWriter;
struct StACCOUNTSUM;
struct StDATAINFO;
struct StNOTEDEF;

// Writes one finished aggregation as the XML document the tax filing application imports:
// REPORT with SYSTEM, BASIC and DATA, moving the second half of the progress meanwhile.
class ClReportWriter {
public:
  ClReportWriter();
  virtual ~ClReportWriter();
  ClReportWriter(const ClReportWriter&) = delete;
  ClReportWriter& operator=(const ClReportWriter&) = delete;

  // 1 when the whole document was written, 0 otherwise (the file is then left as far as it got).
  int WriteReport(const char* pszPath, int16_t functionNo, const StDATAINFO* pData);
  void SetProgressBase(int16_t base) { m_sProgressBase = base; }

  ClProgressTarget* m_pProgress = nullptr;
  std::list<StACCOUNTSUM*>* m_pRows = nullptr;
  HWND m_hOwnerWnd = nullptr;               // owner of the warning boxes; none: no box is shown
  int16_t m_sStatement = 1;                 // 1 shareholders' equity, 2 members' equity
  int32_t m_bNotes = 0;                     // 1 when the notes were read
  const std::vector<std::string>* m_pNoteLines = nullptr;
  const signed char* m_pNoteDisp = nullptr;  // the 50 notes display flags
  int16_t m_sProgressBase = 0;

  // Not part of the document's data: where the file goes, where messages go, and the
  // edition's display name (the default program name).
  ClOutputFile* m_pFile = nullptr;
  ClMessageSink* m_pMessages = nullptr;
  std::string m_strEditionName;

  // Row selection of the statements, over the rows of the report being written (the index that
  // WriteReport builds when it starts).
  // The first row whose nature code equals the code, of any kind.
  const StACCOUNTSUM* FindRow(uint32_t natureCode) const;
  // Rows of kind 0 or 3 whose nature code holds every bit of the code. False when memory ran out.
  bool CollectRows(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const;
  // Rows of kind 0 or 3 whose nature code equals the code.
  bool CollectRowsExact(uint32_t natureCode, std::vector<const StACCOUNTSUM*>& rows) const;
  // The label of a row: its name without brackets, spaces and the manufacturing mark.
  static std::string CleanLabel(const std::string& name);

  // True when the notes lines mark the note of that number as shown.
  bool IsNoteDisplayed(int32_t noteNo) const;

private:
  // The rows' keys side by side, in list order, so that the many section lookups of a report
  // scan one contiguous array instead of following the list. Built when a report starts.
  struct RowKey {
    uint32_t natureCode;
    int16_t kind;
    const StACCOUNTSUM* row;
  };
  // False when memory ran out.
  bool IndexRows();
  std::vector<RowKey> m_rowIndex;

  enum class StepAction { Start, Section, Items, SectionWithItems, Misclassified, MisclassifiedWarning, End, Total,
                          IncomeTaxes };
  struct StatementStep {
    int depth;
    const char* element;
    StepAction action;
    uint32_t natureCode;
  };

  int WriteBalanceSheet(ClXmlWriter& writer);
  int WriteIncomeStatement(ClXmlWriter& writer);
  int WriteCostOfGoodsManufactured(ClXmlWriter& writer);
  int WriteStatementSteps(ClXmlWriter& writer, const StatementStep* steps, std::size_t count);
  int StartSection(ClXmlWriter& writer, const char* element, uint32_t natureCode, int depth);
  int WriteItems(ClXmlWriter& writer, uint32_t natureCode, int depth);
  int WriteTotalLine(ClXmlWriter& writer, const char* element, uint32_t natureCode, int depth);
  int WriteIncomeTaxItems(ClXmlWriter& writer, int depth);
  int WriteMisclassifiedItems(ClXmlWriter& writer, int depth, bool warn);
  int WriteItemRows(ClXmlWriter& writer, const std::vector<const StACCOUNTSUM*>& rows, int depth);

  int WriteChangesInNetAssets(ClXmlWriter& writer);

  int WriteNotesList(ClXmlWriter& writer);
  // Writes the notes tree's row with its subtree; next receives the first row after the
  // subtree. 0 when a tag could not be written.
  int WriteNoteTree(ClXmlWriter& writer, std::size_t row, std::size_t& next);
  // Shown in the notes lines and in its group's display flag.
  bool IsNoteShown(const StNOTEDEF& note) const;
  void WriteNoteLines(ClXmlWriter& writer, int32_t noteNo, int depth);

  int WriteSystem(ClXmlWriter& writer, int16_t functionNo);
  int WriteBasic(ClXmlWriter& writer, const StDATAINFO* pData);
  int WriteData(ClXmlWriter& writer, const StDATAINFO* pData);
  void Cycle();
  void Step(int from, int to);
};
