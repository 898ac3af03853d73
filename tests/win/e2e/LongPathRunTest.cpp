// Paths at Windows' limits. Wine takes any length; Windows refuses a plain path past 259
// characters, a folder to create past 247 and a current folder past 258 plus its separator.
// The program reaches its files through the extended-length form where a path can pass those
// limits, and the path guard of the test host records every path it hands to the file API, so a
// plain path past a limit fails the Wine tests as it would fail the user on Windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "RunFixture.h"

namespace {

const std::wstring kCreateFolderQuestion = L"指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
const std::wstring kBrokenEnvironment = L"動作環境が不正です。\nKivoraが正しくインストールされているか確認してください。";
// The longest name one level of the test machine's file system takes.
constexpr std::size_t kLongestLevel = 200;
// A folder Windows cannot create without the prefix: one past room for an 8.3 name.
constexpr std::size_t kFolderPastCreateLimit = 249;
// MAX_PATH with its terminator: the longest plain path.
constexpr std::size_t kLongestPlainPath = 259;

// Names of the given number of characters in all, split into levels the file system takes.
std::wstring Levels(std::size_t chars, wchar_t fill) {
  std::wstring name;
  while (chars > 0) {
    std::size_t level = std::min(chars, kLongestLevel);
    // A separator needs a name after it: never leave the next level only its separator.
    if (chars - level == 1) --level;
    name.append(level, fill);
    chars -= level;
    if (chars > 0) {
      name += L'\\';
      --chars;
    }
  }
  return name;
}

// The name under the work folder that makes a program folder of exactly `chars` characters.
std::wstring ProgramFolderName(const std::wstring& first, std::size_t chars) {
  const std::size_t taken = ClProgramFolder::WorkFolder().size() + 1 + first.size() + 1;
  // A work folder this deep leaves no room: the folder comes out too long and the test says so.
  if (taken >= chars) return first;
  return first + L"\\" + Levels(chars - taken, L'p');
}

TEST(LongPathRunTest, ANewFolderPastTheCreateLimitIsMadeAndTheReportWritten) {
  ProgramRun run(L"longpath-folder", Standin());
  const std::wstring base = run.folder.Path() + L"\\";
  ASSERT_LT(base.size(), kFolderPastCreateLimit) << "the tests' work folder lies too deep for this test";
  const std::wstring folder = base + std::wstring(kFolderPastCreateLimit - base.size(), L'f');
  ASSERT_EQ(kFolderPastCreateLimit, folder.size());
  const std::wstring output = folder + L"\\r.xml";
  run.StartHosted(3, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);
  const std::optional<StMessageBox> question = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(question.has_value());
  ASSERT_EQ(kCreateFolderQuestion, question->text);
  ASSERT_TRUE(run.driver->Answer(*question, IDYES, kDeadlineMs));
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  EXPECT_EQ(0u, ClProgramFolder::ReadPath(output).find("<?xml")) << "the report is in the new folder";
}

TEST(LongPathRunTest, AReportPathOfTheLongestPlainLengthIsWritten) {
  ProgramRun run(L"longpath-report", Standin());
  const std::wstring base = run.folder.Path() + L"\\";
  const std::wstring extension = L".xml";
  ASSERT_LT(base.size() + extension.size(), kLongestPlainPath) << "the tests' work folder lies too deep for this test";
  const std::wstring output = base + std::wstring(kLongestPlainPath - base.size() - extension.size(), L'r') + extension;
  ASSERT_EQ(kLongestPlainPath, output.size());
  run.ExportAsProposed(output);
  EXPECT_EQ(0u, ClProgramFolder::ReadPath(output).find("<?xml"));
}

// The program needs its folder as the current folder and its definition file named plainly, as
// the profile functions take no prefix. A folder whose definition file fits 259 characters
// works; a longer one is a broken environment, as on Windows, where the folder cannot become
// current and the program would otherwise read another folder's definition file.
TEST(LongPathRunTest, ProgramFolderWorksWhileItsDefinitionFileFitsAPlainPath) {
  const std::wstring definitionName = L"\\KivoraDef.ini";
  struct Case {
    const wchar_t* name;
    std::size_t folderChars;
    bool works;
  };
  const Case cases[] = {
      {L"longpath-fits", kLongestPlainPath - definitionName.size(), true},
      {L"longpath-over", kLongestPlainPath - definitionName.size() + 1, false},
      {L"longpath-past-current", kLongestPlainPath, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    ProgramRun run(ProgramFolderName(c.name, c.folderChars), Standin());
    ASSERT_EQ(c.folderChars, run.folder.Path().size());
    ASSERT_TRUE(run.folder.Exists(L"KivoraDef.ini"));
    const std::wstring output = ClProgramFolder::WorkFolder() + L"\\" + c.name + L".xml";
    DeleteFileW(output.c_str());
    // Started from a short folder: Windows starts no program in a current folder this long.
    ASSERT_TRUE(run.session.Launch(run.folder.ProgramPath(), run.session.Handshake(3, output),
                                   ClProgramFolder::BinFolder()))
        << run.session.LastError();
    run.driver.emplace(run.session.ProcessId());
    // Started past MAX_PATH through the native process creation: still under the path guard.
    EXPECT_EQ(ClIconProbe::Needed(), run.session.PathGuarded());
    if (c.works) {
      const HWND dialog = run.WaitConditions();
      ASSERT_NE(nullptr, dialog);
      run.driver->Click(dialog, IDC_RUN);
      run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
    } else {
      run.ExpectMessage(kBrokenEnvironment, EnIconKind::Warning);
    }
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(c.works ? 0 : 2, result->code);
    EXPECT_EQ(c.works, !ClProgramFolder::ReadPath(output).empty());
  }
}

}  // namespace
