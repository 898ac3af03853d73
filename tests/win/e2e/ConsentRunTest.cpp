// The report goes where the user chose, and only when the user chose it: a path that code page
// 932 cannot hold is refused, never bent into a look-alike; a quit is no consent; a target held
// for a moment is still replaced; what a killed run left behind is cleared.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

const std::wstring kInvalidCharsMessage = L"データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
// How long a virus scanner holds the target after the report was written aside.
constexpr DWORD kHoldAfterReportMs = 300;

bool FolderExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What an empty folder lists.
const std::vector<std::wstring> kEmptyFolder = {L".", L".."};

struct LookAlikeCase {
  const char* name;
  std::wstring tail;  // after the program folder
  bool hosted;
};

// The best-fit forms of these paths name real folders: C:\...\Muller\ and C:\...\a\. The program
// must neither write there nor create anything else.
TEST(ConsentRunTest, PathThatCodePage932CannotHoldIsRefusedAndNothingIsWritten) {
  const LookAlikeCase cases[] = {
      {"u with diaeresis typed", L"\\M\u00fcller\\out.xml", false},
      {"yen sign typed", L"\\a\u00a5b.xml", false},
      {"u with diaeresis from a host", L"\\M\u00fcller\\out.xml", true},
  };
  int index = 0;
  for (const LookAlikeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(L"consent-lookalike" + std::to_wstring(index++), Standin());
    const std::wstring folder = run.folder.Path();
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\Muller").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\a").c_str(), nullptr));
    run.folder.WriteFile(L"trace.txt", "");
    const std::vector<std::wstring> before = run.folder.FileNames(L"*");
    const std::wstring path = folder + c.tail;
    if (c.hosted) {
      run.StartHosted(3, path);
    } else {
      run.StartByUser();
    }
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    if (!c.hosted) {
      ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, path));
    }
    run.driver->Click(dialog, IDC_RUN);
    run.ExpectMessage(kInvalidCharsMessage, EnIconKind::Warning);
    if (!c.hosted) {
      EXPECT_TRUE(run.driver->WaitFocus(dialog, IDC_OUTPUT_PATH, kDeadlineMs));
    }
    run.driver->Click(dialog, IDC_CANCEL);
    run.ExpectMessage(kCancelMessage, EnIconKind::Information);
    const auto result = run.Finish();
    if (c.hosted) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(1, result->code);
    }
    EXPECT_EQ(kEmptyFolder, run.folder.FileNames(L"Muller\\*"));
    EXPECT_EQ(kEmptyFolder, run.folder.FileNames(L"a\\*"));
    EXPECT_FALSE(FolderExists(folder + L"\\M\u00fcller"));
    const std::vector<std::wstring> after = run.folder.FileNames(L"*");
    EXPECT_EQ(before, after) << "nothing new in the program's folder";
  }
}

// A quit message (a shutdown, another program closing this one) while the conditions are asked
// for ends the run as a cancel: nothing aggregated, nothing written, result 1.
TEST(ConsentRunTest, QuitWhileTheConditionsAreAskedForWritesNothing) {
  ProgramRun run(L"consent-quit", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.StartHosted(5, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(dialog, nullptr), WM_QUIT, 0, 0));
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(1, result->code);
  EXPECT_EQ(5, result->function);
  EXPECT_FALSE(run.folder.Exists(L"out.xml"));
  EXPECT_EQ(std::vector<std::wstring>(), run.folder.FileNames(L"~*"));
  EXPECT_FALSE(TraceHas(run.Trace(), "new ClRuleKamoku")) << "nothing was aggregated";
}

// A target that another program holds without sharing for a moment (a virus scanner, an
// indexer) is replaced once it is let go.
TEST(ConsentRunTest, TargetHeldForAMomentIsReplacedOnceReleased) {
  ProgramRun run(L"consent-held", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.folder.WriteFile(L"out.xml", "previous");
  HANDLE held = CreateFileW(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  run.StartHosted(3, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);

  // The report is whole once its temporary file is closed: the program now tries the move. A
  // program that gives up at once has removed that file and shows its failure instead.
  const std::wstring temporary = run.folder.Path() + L"\\~BelXml1.tmp";
  const DWORD deadline = GetTickCount() + kDeadlineMs;
  while (GetTickCount() < deadline && WaitForSingleObject(run.session.Process(), 0) == WAIT_TIMEOUT &&
         !run.driver->FindMessageBox().has_value()) {
    const HANDLE probe = CreateFileW(temporary.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      break;
    }
    SwitchToThread();
  }
  // The other program lets go a moment later, well inside the program's second of retries.
  Sleep(kHoldAfterReportMs);
  CloseHandle(held);

  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  const std::string report = run.folder.ReadFile(L"out.xml");
  EXPECT_EQ(0u, report.rfind("<?xml", 0)) << "the report took the target's place";
  EXPECT_EQ(std::vector<std::wstring>(), run.folder.FileNames(L"~*"));
}

// What a killed run left in the target's folder goes with the next run that writes there; a
// temporary file that another run still holds stays.
TEST(ConsentRunTest, LeftoverTemporaryFileIsRemovedByTheNextRun) {
  ProgramRun run(L"consent-stale", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.folder.WriteFile(L"~BelXml1.tmp", "<?xml half a report");
  run.folder.WriteFile(L"~BelXml2.tmp", "another run's report");
  const std::wstring busy = run.folder.Path() + L"\\~BelXml2.tmp";
  HANDLE held = CreateFileW(busy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  run.ExportAsProposed(output);
  CloseHandle(held);
  EXPECT_EQ(std::vector<std::wstring>{L"~BelXml2.tmp"}, run.folder.FileNames(L"~*"));
  EXPECT_EQ("another run's report", run.folder.ReadFile(L"~BelXml2.tmp"));
  DeleteFileW(busy.c_str());
}

// A program folder that code page 932 cannot name would have the program read another folder's
// definition file: the environment counts as broken, as when that file is missing, even though a
// compatible one lies beside the program.
TEST(ConsentRunTest, ProgramFolderThatCodePage932CannotNameIsABrokenEnvironment) {
  ProgramRun run(L"consent-M\u00fcller", Standin());
  ASSERT_TRUE(run.folder.Exists(L"KivoraDef.ini"));
  run.StartHosted();
  run.ExpectMessage(L"動作環境が不正です。\nKivoraが正しくインストールされているか確認してください。", EnIconKind::Warning);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
  EXPECT_TRUE(run.session.IsHostEnabled());
  const auto trace = run.Trace();
  EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& l) { return CallOf(l) == "ExpSysLink"; }));
}

}  // namespace
