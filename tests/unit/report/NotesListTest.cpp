#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ReadExpected.h"
#include "WriteReportTo.h"
#include "aggregate/NoteLines.h"
#include "aggregate/NoteSettings.h"
#include "platform/StDATAINFO.h"
#include "report/ClReportWriter.h"
#include "report/StNOTEDEF.h"

namespace {

// The notes list of a document, from its start tag line to its end tag line.
std::string NotesSection(const std::string& document) {
  const std::string startTag = "\t\t<ListNotesNonConsolidated>\r\n";
  const std::string endTag = "\t\t</ListNotesNonConsolidated>\r\n";
  const std::size_t start = document.find(startTag);
  const std::size_t end = document.find(endTag);
  if (start == std::string::npos || end == std::string::npos) return std::string();
  return document.substr(start, end + endTag.size() - start);
}

// One note's entry of the saved notes text, texts written with entities as the accounting
// application saves them.
std::string Entry(const std::string& idLine, const std::string& disp, const std::vector<std::string>& lines,
                  bool withValue = true) {
  std::string entry = "<Note>\r\n" + idLine + "\r\n<Name>n</Name>\r\n<Group>g</Group>\r\n<Disp>" + disp + "</Disp>\r\n";
  entry += withValue ? "<Value>\r\n" : "<Text>\r\n";
  for (const std::string& line : lines) entry += "<Line>" + line + "</Line>\r\n";
  entry += withValue ? "</Value>\r\n" : "</Text>\r\n";
  return entry + "</Note>\r\n";
}

std::string Id(int32_t number) { return "<ID>" + std::to_string(number) + "</ID>"; }

class NotesListTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_content.noteLines = &m_lines;
    m_content.noteDisp = &m_flags;
    for (signed char& flag : m_flags) flag = 1;
    m_data = {};
  }

  ClAccountRowList m_rows;
  MemoryOutputFile m_file;
  ReportContent m_content;
  ReportOutlets m_outlets;
  std::vector<std::string> m_lines;
  NoteDisplayFlags m_flags;
  StDATAINFO m_data;
};

// Shown, hidden, group-disabled, childless, lineless and hidden-parent notes.
std::string FixtureText() {
  const std::string longLine = std::string(150, 'x') + "担保資産の説明" + std::string(150, 'y');
  return std::string("<Notes>\r\n") +
         Entry(Id(1000010), "1", {"継続企業の前提に関する注記です。", "a&amp;b &quot;c&quot; &lt;d&gt;", ""}) +
         // Significant accounting policies: the heading and the assets' valuation are hidden,
         // two notes below them are shown.
         Entry(Id(1010010), "0", {"方針の見出し"}) +
         Entry(Id(1010020), "0", {"資産の評価"}) +
         Entry(Id(1010040), "1", {"棚卸資産は総平均法による原価法"}) +
         Entry(Id(1010050), "1", {"定率法</Line>による"}) +
         Entry(Id(1030010), "1", {"表示方法の変更"}, false) +
         // Balance sheet: a shown heading without lines; a number followed by more text.
         Entry(Id(1060010), "1", {}) +
         Entry(Id(1060020) + " 担保資産", "1", {"建物 1,000千円", longLine}) +
         Entry(Id(1060150), "1", {"関係会社に対する短期金銭債権"}) +
         // Changes in net assets: a deep chain under a hidden level.
         Entry(Id(1080010), "1", {}) +
         Entry(Id(1080500), "0", {}) +
         Entry(Id(1080700), "1", {}) +
         Entry(Id(1080710), "1", {"普通株式"}) +
         Entry(Id(1080740), "1", {"1,000,000円"}) +
         // Tax effect accounting: shown in the text, but its group is switched off.
         Entry(Id(1090010), "1", {"税効果"}) +
         Entry(Id(1090020), "1", {"繰延税金資産"}) +
         // The last note of the table, under a hidden heading.
         Entry(Id(1170030), "1", {"その他の注記"});
}

constexpr int16_t kGroupTaxEffect = 5;

TEST_F(NotesListTest, ShownNotesAndTheirLinesMatchTheExpectedBytes) {
  m_lines = SplitNoteLines(FixtureText());
  m_flags[kGroupTaxEffect] = 0;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  EXPECT_EQ(ReadExpected("notes_list.xml"), NotesSection(m_file.bytes));
  EXPECT_NE(std::string::npos, m_file.bytes.find("\t\t</ListNotesNonConsolidated>\r\n\t</DATA>\r\n"))
      << "the notes are the last section of the data";
}

TEST_F(NotesListTest, WithoutShownNotesTheListIsEmpty) {
  m_lines = SplitNoteLines(FixtureText());
  for (signed char& flag : m_flags) flag = 0;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, m_file, m_data));
  EXPECT_EQ("\t\t<ListNotesNonConsolidated>\r\n\t\t</ListNotesNonConsolidated>\r\n", NotesSection(m_file.bytes));

  // Notes that were not read make no list at all.
  MemoryOutputFile file;
  m_content.noteLines = nullptr;
  for (signed char& flag : m_flags) flag = 1;
  ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, file, m_data));
  EXPECT_EQ(std::string::npos, file.bytes.find("ListNotesNonConsolidated"));
}

// The whole notes list, group by group (each list after a "group N" line): every note of the table entered and shown in the notes
// text with its own number as its line, and one display group switched on at a time. The
// fixture pins each note's element, depth, place, number and group by what the report writes.
TEST_F(NotesListTest, EveryNoteReachesItsElementUnderItsNumberInItsGroup) {
  std::string text = "<Notes>\r\n";
  for (std::size_t row = 0; row < kNoteDefRows && !IsNoteDefEnd(g_arrNoteDef[row]); ++row) {
    const int32_t number = g_arrNoteDef[row].lNoteNo;
    text += Entry(Id(number), "1", {std::to_string(number)});
  }
  m_lines = SplitNoteLines(text);
  std::string whole;
  for (std::size_t group = 0; group < kNoteDispCount; ++group) {
    for (std::size_t flag = 0; flag < kNoteDispCount; ++flag) m_flags[flag] = flag == group ? 1 : 0;
    MemoryOutputFile file;
    ASSERT_TRUE(WriteReportTo(m_rows, m_content, m_outlets, file, m_data)) << group;
    whole += "group " + std::to_string(group) + "\r\n" + NotesSection(file.bytes);
  }
  EXPECT_EQ(ReadExpected("notes_by_group.xml"), whole);
}

struct DisplayedCase {
  const char* name;
  std::vector<std::string> lines;
  bool displayed;
};

TEST(NoteDisplayedTest, TheDisplayLineThreeLinesBelowTheIdDecides) {
  const DisplayedCase cases[] = {
      {"shown", {"<ID>1000010</ID>", "", "", "<Disp>1</Disp>"}, true},
      {"hidden", {"<ID>1000010</ID>", "", "", "<Disp>0</Disp>"}, false},
      {"only the first character counts", {"<ID>1000010", "", "", "<Disp>10"}, true},
      {"nothing after Disp", {"<ID>1000010", "", "", "<Disp>"}, false},
      {"number further on the line", {"<ID> note 1000010 of 3", "", "", "x<Disp>1"}, true},
      {"number before the ID", {"1000010 <ID>", "", "", "<Disp>1"}, false},
      {"entry cut short", {"<ID>1000010", "", "<Disp>1"}, false},
      {"a later entry decides", {"<ID>1000010", "", "", "<Value>", "<ID>1000010", "", "", "<Disp>1"}, true},
      {"another number", {"<ID>1000020", "", "", "<Disp>1"}, false},
      {"no lines", {}, false},
  };
  for (const DisplayedCase& c : cases) {
    ReportContent content;
    content.noteLines = &c.lines;
    const ClAccountRowList noRows;
    const ClReportWriter writer(noRows, content, ReportOutlets());
    EXPECT_EQ(c.displayed, writer.IsNoteDisplayed(1000010)) << c.name;
  }
}

// The writer indents by its open elements, a note that is not shown included; that is the
// table's own depth only because the depths rise by one level per generation.
TEST(NoteTableTest, DepthsRiseOneLevelPerGeneration) {
  constexpr int16_t kListDepth = 2;
  int16_t previous = kListDepth;
  for (std::size_t row = 0; row < kNoteDefRows && !IsNoteDefEnd(g_arrNoteDef[row]); ++row) {
    EXPECT_GT(g_arrNoteDef[row].sDepth, kListDepth) << g_arrNoteDef[row].pszElement;
    EXPECT_LE(g_arrNoteDef[row].sDepth, previous + 1) << g_arrNoteDef[row].pszElement;
    previous = g_arrNoteDef[row].sDepth;
  }
}

}  // namespace
