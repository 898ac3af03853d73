#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "aggregate/ClSavedStatement.h"
#include "platform/ClSaveDataBuffer.h"
#include "platform/ClSaveKessansho.h"
#include "text/Cp932Convert.h"
#include "ClStandinModel.h"
#include "TraceLines.h"

namespace {

using nlohmann::json;

// A value outside the 0 and 1 that the cases expect, filled in before GetNoteDisp so that any flag
// the reader did not write still reads as 9 afterwards.
constexpr signed char kUntouched = 9;

class SavedStatementTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; a null
    // result stops SetUp through ASSERT_NE.
    char folder[] = "/tmp/savedataXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    m_folder = folder;
  }
  void TearDown() override {
    // The model is a single instance shared by the whole process, so it is reset before the next
    // test loads it.
    ClStandinModel::Instance().Reset();
    std::remove((m_folder + "/trace.txt").c_str());
    // rmdir removes only an empty folder, which is why trace.txt is removed first.
    rmdir(m_folder.c_str());
  }

  // The selected data set D012 has the saved texts given; D011 has texts that must never be read.
  void Load(const json& saved, const json& faults = json::object()) {
    // D011 stands first in dataSets, so a reader that took the first set instead of the selected
    // one would answer with Note=1, Disp=5 and "other".
    json other = {{"id", "D011"}, {"number", 11},
                  {"saved", {{"statement", "Note=1"}, {"notesSettings", "InputMode=1\r\n[Note_01]\r\nDisp=5"},
                             {"notesText", "other"}}}};
    json selected = {{"id", "D012"}, {"number", 12}, {"saved", saved}, {"faults", faults}};
    // The user's selectNo2 of 12 matches D012's number field, and the trace later shows
    // SetCurDataID with D012.
    json standin = {{"currentUser", "u1"},
                    {"trace", "trace.txt"},
                    {"users", json::array({{{"id", "u1"}, {"selectNo2", 12}}})},
                    {"dataSets", json::array({other, selected})}};
    // The folder is passed along so that the relative trace name resolves to trace.txt inside it,
    // where TraceLines reads it back.
    ClStandinModel::Instance().LoadFromText(standin.dump(), m_folder);
  }

  std::vector<std::string> Trace() const { return TraceLines(m_folder); }

  // Counts only lines equal to the whole call text, not lines that merely contain it.
  int TraceCount(const std::string& call) const {
    int count = 0;
    for (const std::string& line : Trace()) count += line == call ? 1 : 0;
    return count;
  }

  std::string m_folder;
};

struct SavedCase {
  const char* name;
  json saved;
  json faults;
  bool inputMode;
  bool noteOn;
  std::vector<signed char> leadingFlags;  // the others stay untouched
  std::string text;                       // code page 932
};

TEST_F(SavedStatementTest, NotesAnswersComeFromTheSelectedDataSet) {
  const json all = {{"statement", "Title=x\r\nNote=1\r\n"},
                    {"notesSettings", "InputMode=1\r\n[Note_01]\r\nDisp=1\r\n[Note_02]\r\nDisp=0\r\n"},
                    {"notesText", u8"<ID>1000010</ID>\r\n注記&amp;説明"}};
  json noSettings = all;
  noSettings.erase("notesSettings");
  json noStatement = all;
  noStatement.erase("statement");
  json noText = all;
  noText.erase("notesText");
  json emptyTexts = {{"statement", ""}, {"notesSettings", ""}, {"notesText", ""}};
  // Worked case "every text saved": InputMode=1 makes inputMode true, Note=1 in the statement
  // makes noteOn true, and Disp=1 and Disp=0 fill the first two flags. Each missing text resets
  // only its own answers: without notesSettings, the input mode and the flags are not set.
  const SavedCase cases[] = {
      {"every text saved", all, json::object(), 1, 1, {1, 0}, "<ID>1000010</ID>\r\n注記&amp;説明"},
      {"no notes settings", noSettings, json::object(), 0, 1, {}, "<ID>1000010</ID>\r\n注記&amp;説明"},
      {"no statement settings", noStatement, json::object(), 1, 0, {1, 0}, "<ID>1000010</ID>\r\n注記&amp;説明"},
      {"no notes text", noText, json::object(), 1, 1, {1, 0}, ""},
      {"empty texts", emptyTexts, json::object(), 0, 0, {}, ""},
      {"no saved-statement object", all, {{"saveCreateFails", true}}, 0, 0, {}, ""},
  };
  for (const SavedCase& c : cases) {
    Load(c.saved, c.faults);
    ClSavedStatement saved;
    EXPECT_EQ(c.inputMode, saved.IsInputMode()) << c.name;
    EXPECT_EQ(c.noteOn, saved.IsNoteOn()) << c.name;
    NoteDisplayFlags flags;
    flags.fill(kUntouched);
    saved.GetNoteDisp(flags);
    for (std::size_t i = 0; i < kNoteDispCount; ++i) {
      // GetNoteDisp writes only as many leading flags as the settings name. Every later entry must
      // still hold kUntouched, which the empty leadingFlags cases extend to all entries.
      EXPECT_EQ(i < c.leadingFlags.size() ? c.leadingFlags[i] : kUntouched, flags[i]) << c.name << ", flag " << i;
    }
    EXPECT_EQ(c.text, saved.GetNoteText()) << c.name;
  }
}

// Each read creates its own ClSaveKessansho, attaches it and selects D012. The previous object is
// deleted just before the next new, and the last one lives until the reader itself goes.
TEST_F(SavedStatementTest, EveryReadBindsAFreshObjectAndReleasesTheOneBefore) {
  Load({{"statement", "Note=1"}});
  {
    ClSavedStatement saved;
    // Only the reads' calls matter here, not their answers.
    static_cast<void>(saved.IsNoteOn());
    static_cast<void>(saved.IsInputMode());
    const std::vector<std::string> expected = {
        "new ClSaveKessansho",     "GetSetMgr",           "AttachSetMgr ClSaveBase",
        "GetSetObject 5 1",        "GetSelectedInfo",     "SetCurDataID ClSaveBase D012",
        "GetOptLink",              "AttachOptLink ClSaveBase", "GetDataType02 0",
        "delete ClSaveKessansho",  "new ClSaveKessansho", "GetSetMgr",
        "AttachSetMgr ClSaveBase", "GetSetObject 5 1",    "GetSelectedInfo",
        "SetCurDataID ClSaveBase D012", "GetOptLink",     "AttachOptLink ClSaveBase",
        "GetDataType02 100",
    };
    EXPECT_EQ(expected, Trace());
  }
  // Leaving the block destroys the reader, and that adds the second delete to the one already
  // traced between the two reads.
  EXPECT_EQ(2, TraceCount("delete ClSaveKessansho")) << "the last object goes with the reader";
}

TEST_F(SavedStatementTest, ReadSaveDataHandsOverTheWholeText) {
  // 70000 bytes is more than a 16-bit count can hold, so a length cut to 16 bits would fail the
  // whole-text comparison below.
  const std::string longText(70000, 'n');
  Load({{"notesText", longText}});
  ClSavedStatement saved;
  ClSaveDataBuffer buffer;
  ASSERT_TRUE(saved.ReadSaveData(ClSaveKessansho::DataKind_NotesText, buffer));
  ASSERT_NE(nullptr, buffer.Get());
  // Comparing through a char pointer reads up to the first zero byte, so the buffer must end just
  // after the text.
  EXPECT_EQ(longText, reinterpret_cast<const char*>(buffer.Get()));

  // Only notesText is saved in this case, so the statement read fails. The same buffer is reused
  // to show what a failure does to earlier contents.
  EXPECT_FALSE(saved.ReadSaveData(ClSaveKessansho::DataKind_Statement, buffer));
  EXPECT_EQ(nullptr, buffer.Get()) << "a failed read leaves no buffer, and the one before is released";
}

}  // namespace
