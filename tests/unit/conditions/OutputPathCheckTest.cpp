#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ClStubFileSystem.h"
#include "RecordingRunTrace.h"
#include "conditions/OutputPathCheck.h"
#include "message/ClMessageBox.h"
#include "text/Cp932Convert.h"

namespace {

const std::string kNoPath = "データ出力先が指定されていません。\n\n出力先を指定してください。";
const std::string kInvalidChars = "データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
const std::string kInvalidDrive = "ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
const std::string kNoFileName = "ファイル名が指定されていません。";
const std::string kCreateFolder = "指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
const std::string kCreateFailed = "フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
const std::string kOverwrite = "同名のファイルが存在します。\n\n上書きしてもよろしいですか？";

// The dialog's window, as the checks hand it on to every box.
HWND const kDialogWindow = reinterpret_cast<HWND>(0x130);
constexpr int kAnswerNo = 7;  // IDNO

// Records every prompt ("!" warning, "?" question, anything else marked as such) and answers
// the questions in order; a box with another caption or owner is recorded as wrong.
class ClRecordingPrompter : public ClMessageBox {
public:
  explicit ClRecordingPrompter(std::deque<bool> answers) : m_answers(std::move(answers)) {}
  PathMessages Messages() { return PathMessages{*this, kDialogWindow}; }
  std::vector<std::string> prompts;

protected:
  int Show(HWND hOwner, const std::string& text, const char* caption, uint32_t style) override {
    if (hOwner != kDialogWindow || std::string(caption) != "決算書") {
      prompts.push_back("wrong owner or caption: " + text);
    }
    if (style == kMessageStyleWarningOk) {
      prompts.push_back("!" + text);
      return 0;
    }
    if (style != kMessageStyleQuestionYesNo) {
      prompts.push_back("unexpected style: " + text);
      return 0;
    }
    prompts.push_back("?" + text);
    if (m_answers.empty()) return kAnswerNo;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer ? kMessageAnswerYes : kAnswerNo;
  }

private:
  std::deque<bool> m_answers;
};

// Drive C: with C:\data\ holding exists.xml; Q: a CD-ROM; a share \\srv\share.
ClStubFileSystem Disk() {
  ClStubFileSystem disk;
  disk.driveTypes = {{"C:\\", kDriveFixed}, {"Q:\\", kDriveCdRom}};
  disk.folders = {"C:\\", "C:\\data\\", "\\\\srv\\share\\"};
  disk.files = {"C:\\data\\exists.xml"};
  disk.uncreatable = {"C:\\new1\\bad\\"};
  return disk;
}

// A path as the program reads it from a window or the command line.
std::string Shown(std::u16string_view utf16) {
  return cp932::FromUtf16ForDisplay(std::wstring(utf16.begin(), utf16.end()));
}

struct ChainCase {
  std::string path;
  bool pathFixed;
  std::deque<bool> answers;
  std::vector<std::string> prompts;
  EnPathVerdict verdict;
  std::vector<std::string> created;
  std::vector<std::string> removed;
};

TEST(OutputPathCheckTest, EachCheckShowsItsMessageInOrder) {
  const std::string hyo = "表";
  const ChainCase cases[] = {
      {"", false, {}, {"!" + kNoPath}, EnPathVerdict::Browse, {}, {}},
      {"C:\\data\\\\out.xml", false, {}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {"C:\\data\\*.xml", false, {}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {"C:\\data\\a:b.xml", false, {}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {"C:*.xml", false, {}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {"1:\\out.xml", false, {}, {"!" + kInvalidDrive}, EnPathVerdict::FocusPath, {}, {}},
      {hyo + "\\out.xml", false, {}, {"!" + kInvalidDrive}, EnPathVerdict::FocusPath, {}, {}},
      {"Q:\\out.xml", false, {}, {"!" + kInvalidDrive}, EnPathVerdict::FocusPath, {}, {}},
      {"\\\\srv\\share", false, {}, {"!" + kInvalidDrive}, EnPathVerdict::FocusPath, {}, {}},
      // Paths as the edit, the save dialog or a host hand them over when code page 932 lacks a
      // character (ü, ¥): refused before any folder is looked at, never bent into C:\data\Muller.
      {Shown(u"C:\\data\\M\u00fcller\\out.xml"), false, {true}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {Shown(u"C:\\data\\a\u00a5b.xml"), false, {true}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {Shown(u"C:\\data\\a\u00a5b.xml"), true, {true}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {Shown(u"\u00fc"), false, {}, {"!" + kInvalidChars}, EnPathVerdict::FocusPath, {}, {}},
      {"\\\\srv\\share\\out.xml", false, {}, {}, EnPathVerdict::Accepted, {}, {}},
      {"C:\\data\\", false, {}, {"!" + kNoFileName}, EnPathVerdict::FocusPath, {}, {}},
      {"C:\\data", false, {}, {"!" + kNoFileName}, EnPathVerdict::FocusPath, {}, {}},  // a folder
      {"C:\\data\\new.xml", false, {}, {}, EnPathVerdict::Accepted, {}, {}},
      // Without a folder the file goes to the drive's current folder: nothing to create.
      {"C:new.xml", false, {}, {}, EnPathVerdict::Accepted, {}, {}},
      {"C:\\data\\exists.xml", false, {false}, {"?" + kOverwrite}, EnPathVerdict::FocusPath, {}, {}},
      {"C:\\data\\exists.xml", false, {true}, {"?" + kOverwrite}, EnPathVerdict::Accepted, {}, {}},
      {"C:\\data\\exists.xml", true, {}, {}, EnPathVerdict::Accepted, {}, {}},
      {"C:\\new1\\new2\\out.xml", false, {false}, {"?" + kCreateFolder}, EnPathVerdict::FocusPath, {}, {}},
      {"C:\\new1\\new2\\out.xml",
       false,
       {true},
       {"?" + kCreateFolder},
       EnPathVerdict::Accepted,
       {"C:\\new1\\", "C:\\new1\\new2\\"},
       {}},
      {"C:\\new1\\bad\\out.xml",
       false,
       {true},
       {"?" + kCreateFolder, "!" + kCreateFailed},
       EnPathVerdict::FocusPath,
       {"C:\\new1\\"},
       {"C:\\new1\\"}},
      {"C:\\new1\\out.xml", true, {true}, {"?" + kCreateFolder}, EnPathVerdict::Accepted, {"C:\\new1\\"}, {}},
      // 表 ends in the separator's code: the folder is made whole, in one level.
      {"C:\\data\\" + hyo + "\\out.xml",
       false,
       {true},
       {"?" + kCreateFolder},
       EnPathVerdict::Accepted,
       {"C:\\data\\" + hyo + "\\"},
       {}},
  };
  for (const ChainCase& c : cases) {
    ClStubFileSystem disk = Disk();
    ClRecordingPrompter prompter(c.answers);
    EXPECT_EQ(c.verdict, CheckOutputPath(c.path, c.pathFixed, disk, prompter.Messages())) << c.path;
    EXPECT_EQ(c.prompts, prompter.prompts) << c.path;
    EXPECT_EQ(c.created, disk.created) << c.path;
    EXPECT_EQ(c.removed, disk.removed) << c.path;
  }
}

// The trace names the check that refused and the path it refused; what the user declines or
// accepts is no failure and leaves no line.
TEST(OutputPathCheckTest, EachRefusalIsTracedWithItsCheckAndPath) {
  struct TraceCase {
    std::string path;
    std::deque<bool> answers;
    std::vector<std::string> lines;
  };
  const TraceCase cases[] = {
      {"", {}, {"Bel: output path refused: none given"}},
      {"C:\\data\\*.xml", {}, {"Bel: output path refused by the character check: C:\\data\\*.xml"}},
      {"Q:\\out.xml", {}, {"Bel: output path refused by the drive check: Q:\\out.xml"}},
      {"C:\\data\\", {}, {"Bel: output path refused by the file name check: C:\\data\\"}},
      {"C:\\data", {}, {"Bel: output path refused: it names a folder: C:\\data"}},
      {"C:\\new1\\bad\\out.xml", {true}, {"Bel: output path refused: its folder could not be made: C:\\new1\\bad\\"}},
      {"C:\\new1\\bad\\out.xml", {false}, {}},
      {"C:\\data\\exists.xml", {false}, {}},
      {"C:\\new1\\new2\\out.xml", {true}, {}},
  };
  for (const TraceCase& c : cases) {
    ClStubFileSystem disk = Disk();
    ClRecordingPrompter prompter(c.answers);
    RecordingRunTrace trace;
    CheckOutputPath(c.path, false, disk, prompter.Messages());
    EXPECT_EQ(c.lines, trace.lines) << c.path;
  }
}

}  // namespace
