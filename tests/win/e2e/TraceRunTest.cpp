// The run's trace as a support desk's viewer shows it (Windows' debug output, read here as
// DebugView reads it): one line for each failure the run met, in order, naming the step, the
// path and the code, and a last line with the result. A run that went well shows only that line.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ClMessagePump.h"
#include "RunFixture.h"
#include "Utf8.h"
#include "report/ClReplacingOutputFile.h"

namespace {

const std::wstring kProgram = L"BelTri18ToKv25: ";
// What the stand-in's MoveNext answers for the record it fails.
constexpr int kMoveNextError = 12;
constexpr int kFailedRecord = 2;

std::wstring Ended(int result) { return kProgram + L"run ended with result " + std::to_wstring(result); }

void ExpectLines(const std::vector<std::wstring>& expected, const std::vector<std::wstring>& lines) {
  std::string shown;
  for (const std::wstring& line : lines) shown += "\n  " + ToUtf8(line);
  EXPECT_EQ(expected, lines) << "the program's lines:" << shown;
}

// Started by the host with its output path; the proposed conditions are executed.
void StartAndExecute(ProgramRun& run, const std::wstring& output) {
  run.ReadDebugOutput();
  run.StartHosted(3, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);
}

TEST(TraceRunTest, AnExportThatWentWellShowsOnlyItsEnd) {
  ProgramRun run(L"trace-exported", Standin());
  // The settings are written too, into a folder the run makes: neither is a failure.
  const std::wstring settings = run.folder.Path() + L"\\settings\\";
  json standin = Standin();
  standin["folders"]["settings"] = ToUtf8(settings);
  run.folder.WriteFile(L"standin.json", standin.dump());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  StartAndExecute(run, output);
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  EXPECT_TRUE(run.folder.Exists(L"settings\\BelTri18ToKV25.env"));
  ExpectLines({Ended(0)}, run.DebugOutputLines());
}

TEST(TraceRunTest, ARunCalledOffShowsOnlyItsEnd) {
  ProgramRun run(L"trace-cancel", Standin());
  run.ReadDebugOutput();
  run.StartHosted();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_CANCEL);
  run.ExpectMessage(kCancelMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(1, result->code);
  ExpectLines({Ended(1)}, run.DebugOutputLines());
}

// Windows refuses a move over a read-only file; the program refuses it itself, and says so.
TEST(TraceRunTest, AReadOnlyTargetIsNamed) {
  ProgramRun run(L"trace-readonly", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.folder.WriteFile(L"out.xml", "previous");
  ASSERT_TRUE(SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));
  StartAndExecute(run, output);
  run.ExpectMessage(kFailedMessage, EnIconKind::Warning);
  const auto result = run.Finish();
  SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(output.c_str());  // not a report: keep it out of the checks of written files
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
  ExpectLines({kProgram + L"move refused: the target is read-only: " + output, Ended(2)}, run.DebugOutputLines());
}

// A target held open by another program without sharing: every try of the move is refused
// with the system's code, and the run gives up after the last. A file open without delete
// sharing cannot be replaced, which the system answers as access denied.
TEST(TraceRunTest, ATargetHeldByAnotherProgramGivesItsCodeForEveryTry) {
  ProgramRun run(L"trace-held", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.folder.WriteFile(L"out.xml", "previous");
  HANDLE held = CreateFileW(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  StartAndExecute(run, output);
  run.ExpectMessage(kFailedMessage, EnIconKind::Warning);
  const auto result = run.Finish();
  CloseHandle(held);
  DeleteFileW(output.c_str());
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
  const std::wstring busy = kProgram + L"move over the target failed (Windows error " +
                            std::to_wstring(ERROR_ACCESS_DENIED) + L"): " + output;
  std::vector<std::wstring> expected(ClReplacingOutputFile::kMoveAttempts, busy);
  expected.push_back(Ended(2));
  ExpectLines(expected, run.DebugOutputLines());
}

TEST(TraceRunTest, ALibraryCallThatFailsIsNamedWithItsAnswer) {
  json standin = Standin();
  json accounts = json::array();
  for (int code = 111; code < 116; ++code) {
    accounts.push_back({{"code", code}, {"name", u8"現金"}, {"nature", "0x80880001"}, {"side", "debit"},
                        {"set0", {{"debit", json::array({"100"})}, {"credit", json::array()}}}});
  }
  standin["dataSets"][1]["accounts"] = accounts;
  standin["dataSets"][1]["faults"] = {{"moveNextFailAt", kFailedRecord}, {"moveNextError", kMoveNextError}};
  ProgramRun run(L"trace-movenext", standin);
  StartAndExecute(run, run.folder.Path() + L"\\out.xml");
  run.ExpectMessage(kFailedMessage, EnIconKind::Warning);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
  ExpectLines({kProgram + L"library call failed (library answered " + std::to_wstring(kMoveNextError) +
                   L"): ClRuleKamoku::MoveNext, record " + std::to_wstring(kFailedRecord),
               Ended(2)},
              run.DebugOutputLines());
}

// Runs that end before the conditions dialog: each says why, and how it ended, also where no
// host hears a result.
TEST(TraceRunTest, RefusalsBeforeTheConditionsSayWhyAndHowTheRunEnded) {
  constexpr int kInitiateFailure = 3;
  constexpr int kLinkFailure = 4;
  struct RefusalCase {
    const char* name;
    json link;
    bool definition;
    std::vector<std::wstring> lines;  // before the last
    int result;
  };
  const std::wstring definitionFile = L"\\KivoraDef.ini";
  const RefusalCase cases[] = {
      {"not connected", {{"initiate", kInitiateFailure}, {"expSysLink", 0}}, true,
       {kProgram + L"accounting application not connected (library answered " + std::to_wstring(kInitiateFailure) +
        L")"},
       0},  // the run's result stays 0: no handshake is read yet, so no host is told
      {"definition file missing", {{"initiate", 0}, {"expSysLink", 0}}, false,
       {kProgram + L"definition file refused: "}, 2},
      {"link declined", {{"initiate", 0}, {"expSysLink", 1}}, true,
       {kProgram + L"link to the selected data not made (library answered 1)"}, 1},
      {"link failed", {{"initiate", 0}, {"expSysLink", kLinkFailure}}, true,
       {kProgram + L"link to the selected data not made (library answered " + std::to_wstring(kLinkFailure) + L")"},
       2},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    json standin = Standin();
    standin["link"] = c.link;
    ProgramRun run(L"trace-refused-" + FromUtf8(c.name), standin);
    if (!c.definition) DeleteFileW((run.folder.Path() + definitionFile).c_str());
    run.ReadDebugOutput();
    run.StartHosted();
    // Whatever box a refusal shows is answered, until the program has ended.
    ASSERT_TRUE(ClMessagePump::WaitUntil(
        [&] {
          if (const std::optional<StMessageBox> box = run.driver->FindMessageBox()) {
            run.driver->Answer(*box, IDOK, kDeadlineMs);
          }
          return run.session.HasExited();
        },
        kDeadlineMs));
    std::vector<std::wstring> expected = c.lines;
    if (!c.definition) expected.back() += run.folder.Path() + definitionFile;
    expected.push_back(Ended(c.result));
    ExpectLines(expected, run.DebugOutputLines());
  }
}

}  // namespace
