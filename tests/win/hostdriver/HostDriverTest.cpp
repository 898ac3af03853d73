// The host driver against fake_export.exe (FakeExport.cpp), and BelHost end to end.
#include "ClDebugOutputReader.h"
#include "ClHostSession.h"
#include "ClWindowDriver.h"
#include "Utf8.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Readable failures for the library's enums.
void PrintTo(EnIconKind kind, std::ostream* os)
{
  *os << IconKindName(kind);
}
// The names are indexed by the enumerator's value, so their order has to follow its numbering.
void PrintTo(EnWaitOutcome outcome, std::ostream* os)
{
  const char* names[] = {"Result", "ExitedWithoutResult", "Timeout"};
  *os << names[static_cast<int>(outcome)];
}

namespace {

// Generous: starting a process under Wine can take seconds on a loaded machine.
constexpr DWORD kWaitMs = 30000;
// Must match the caption that the fake's template builds, since windows are found by caption and
// class.
const wchar_t kConditions[] = L"決算書 - 集計条件";

std::wstring BinDir()
{
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  // The +1 keeps the trailing separator. When no separator is found, npos + 1 wraps to 0 and the
  // result is empty.
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// The fake reads its mode from the environment it inherits.
void SetFakeMode(const wchar_t* mode)
{
  // Child processes inherit the environment, so the mode has to be set before each launch.
  SetEnvironmentVariableW(L"BEL_FAKE_MODE", mode);
}

bool LaunchFake(ClHostSession& session, const wchar_t* mode, int function,
                const std::optional<std::wstring>& path = std::nullopt)
{
  SetFakeMode(mode);
  // The fake is expected beside the test executable.
  return session.Launch(BinDir() + L"fake_export.exe", session.Handshake(function, path));
}

bool Contains(const std::wstring& text, const std::wstring& part)
{
  return text.find(part) != std::wstring::npos;
}

}  // namespace

TEST(HostSession, ResultAndFunctionArriveAsPosted)
{
  struct Case {
    int function;
    const wchar_t* mode;
    LPARAM code;
  };
  const Case cases[] = {
      {3, L"post:0", 0},
      {-5, L"post:2", 2},  // wParam carries it sign-extended
      {12, L"post:1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    ClHostSession session;
    ASSERT_TRUE(LaunchFake(session, c.mode, c.function)) << session.LastError();
    ASSERT_EQ(session.WaitForResult(kWaitMs), EnWaitOutcome::Result);
    // rawFunction is the posted wParam; for -5 it is the sign-extended value, while function gives
    // -5 back.
    EXPECT_EQ(session.Result()->rawFunction, static_cast<WPARAM>(static_cast<INT_PTR>(c.function)));
    EXPECT_EQ(session.Result()->function, c.function);
    EXPECT_EQ(session.Result()->code, c.code);
    ASSERT_TRUE(session.WaitForExit(kWaitMs));
    // Exactly one result was posted, even after the process ended.
    EXPECT_EQ(session.ResultCount(), 1);
    // The host was disabled during the run and is enabled again afterwards.
    EXPECT_TRUE(session.WasHostDisabled());
    EXPECT_TRUE(session.IsHostEnabled());
  }
}

TEST(HostSession, EndsWithoutResultOrAtTheDeadline)
{
  struct Case {
    const wchar_t* mode;
    DWORD waitMs;
    EnWaitOutcome outcome;
  };
  const Case cases[] = {
      {L"silent", kWaitMs, EnWaitOutcome::ExitedWithoutResult},
      {L"hang", 3000, EnWaitOutcome::Timeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.mode));
    ClHostSession session;
    ASSERT_TRUE(LaunchFake(session, c.mode, 3));
    const ULONGLONG started = GetTickCount64();
    EXPECT_EQ(session.WaitForResult(c.waitMs), c.outcome);
    const ULONGLONG waited = GetTickCount64() - started;
    EXPECT_FALSE(session.Result().has_value());
    if (c.outcome == EnWaitOutcome::Timeout) {
      // Timeout waits at least the full 3000 ms and returns within 5 s after that.
      EXPECT_GE(waited, c.waitMs);
      EXPECT_LT(waited, c.waitMs + 5000);
      EXPECT_FALSE(session.HasExited());
      EXPECT_TRUE(session.WasHostDisabled());
      // Only the hanging fake is still running; the 7 it is ended with is checked as its exit code
      // below.
      EXPECT_TRUE(session.Terminate(7, kWaitMs));
    }
    EXPECT_TRUE(session.HasExited());
    // Silent returns 0 from WinMain, so its exit code is 0.
    EXPECT_EQ(session.ExitCode(), c.outcome == EnWaitOutcome::Timeout ? 7u : 0u);
  }
}

TEST(WindowDriver, DrivesTheDialogAndAnswersMessageBoxes)
{
  struct Box {
    const wchar_t* text;  // a part of it
    std::vector<int> buttons;
    EnIconKind icon;
    int press;
  };
  struct Case {
    const wchar_t* start;
    int radio;
    std::vector<Box> boxes;
    bool cancelAfter;  // the dialog stays after the boxes
    LPARAM code;
  };
  // A comma inside the path: everything after the third comma belongs to it.
  const std::wstring path = L"C:\\出力,2025\\kessan.xlsx";
  // Case one confirms with start 4 and statement 2, giving result 0. Case two says No, giving
  // result 1. Case three leaves the start month empty, so a warning appears, the dialog stays, and
  // Cancel gives result 1.
  const Case cases[] = {
      {L"4", IDC_EQUITY_MEMBERS,
       {{L"開始月 4月、様式2で出力しますか？\n出力先: C:\\出力,2025\\kessan.xlsx",
         {IDYES, IDNO}, EnIconKind::Question, IDYES},
        {L"出力しました。", {IDOK}, EnIconKind::Information, IDOK}},
       false, 0},
      {L"10", IDC_EQUITY_SHAREHOLDERS, {{L"開始月 10月、様式1", {IDYES, IDNO}, EnIconKind::Question, IDNO}}, false, 1},
      {L"", IDC_EQUITY_SHAREHOLDERS, {{L"開始月を入力してください。", {IDOK}, EnIconKind::Warning, IDOK}}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.start));
    ClHostSession session;
    ASSERT_TRUE(LaunchFake(session, L"dialog", 3, path));
    ClWindowDriver driver(session.ProcessId());
    const HWND dialog = driver.WaitTopWindow(kConditions, ClWindowDriver::kDialogClass, kWaitMs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(driver.GetText(dialog, IDC_OUTPUT_PATH), path);
    EXPECT_FALSE(driver.IsEnabled(dialog, IDC_OUTPUT_PATH));  // fixed by the host
    EXPECT_EQ(driver.GetText(dialog, IDC_OFFICE_NAME), std::wstring(L"株式会社サンプル"));

    ASSERT_TRUE(driver.SetText(dialog, IDC_FROM_MONTH, c.start));
    ASSERT_TRUE(driver.SelectRadio(dialog, c.radio, kWaitMs));
    // The two radio buttons form one group, so selecting one clears the other.
    EXPECT_FALSE(driver.IsChecked(dialog, c.radio == IDC_EQUITY_SHAREHOLDERS ? IDC_EQUITY_MEMBERS : IDC_EQUITY_SHAREHOLDERS));
    ASSERT_TRUE(driver.Click(dialog, IDC_RUN));
    for (const Box& expected : c.boxes) {
      const std::optional<StMessageBox> box = driver.WaitMessageBox(kWaitMs);
      ASSERT_TRUE(box.has_value());
      EXPECT_TRUE(Contains(box->text, expected.text)) << ToUtf8(box->text);
      EXPECT_EQ(box->buttons, expected.buttons);
      // The fake passes its dialog as the owner of every box.
      EXPECT_EQ(box->owner, dialog);
      EXPECT_EQ(box->icon, expected.icon);
      ASSERT_TRUE(driver.Answer(*box, expected.press, kWaitMs));
    }
    if (c.cancelAfter) {
      // After the warning the same dialog is still the conditions window.
      ASSERT_EQ(driver.WaitTopWindow(kConditions, ClWindowDriver::kDialogClass, kWaitMs), dialog);
      ASSERT_TRUE(driver.Click(dialog, IDC_CANCEL));
    }
    ASSERT_EQ(session.WaitForResult(kWaitMs), EnWaitOutcome::Result);
    EXPECT_EQ(session.Result()->code, c.code);
    // No box is left open once the result has arrived.
    EXPECT_FALSE(driver.FindMessageBox().has_value());
  }
}

TEST(WindowDriver, KeysPassThroughTheProgramsLoop)
{
  ClHostSession session;
  ASSERT_TRUE(LaunchFake(session, L"dialog", 3));
  ClWindowDriver driver(session.ProcessId());
  const HWND dialog = driver.WaitTopWindow(kConditions, ClWindowDriver::kDialogClass, kWaitMs);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(driver.IsEnabled(dialog, IDC_OUTPUT_PATH));  // no fixed path in a three-field handshake
  EXPECT_EQ(driver.GetText(dialog, IDC_OUTPUT_PATH), std::wstring());

  ASSERT_TRUE(driver.SetText(dialog, IDC_TO_MONTH, L"3"));
  // The focus starts in the start month, the first tab stop.
  ASSERT_TRUE(driver.WaitFocus(dialog, IDC_FROM_MONTH, kWaitMs));
  // The fake's loop turns Enter in an edit into a move to the next control, which selects all of
  // that control's text.
  ASSERT_TRUE(driver.PostKey(dialog, VK_RETURN));
  ASSERT_TRUE(driver.WaitFocus(dialog, IDC_TO_MONTH, kWaitMs));
  EXPECT_TRUE(driver.IsWholeTextSelected(dialog, IDC_TO_MONTH));
  // Escape is handled by the loop itself and finishes with 1.
  ASSERT_TRUE(driver.PostKey(dialog, VK_ESCAPE));
  ASSERT_EQ(session.WaitForResult(kWaitMs), EnWaitOutcome::Result);
  EXPECT_EQ(session.Result()->code, 1);
}

namespace {

struct StRun {
  DWORD exitCode = 0;
  std::wstring out;
};

// Runs BelHost with its stdout in a pipe; a BelHost that outlives `deadlineMs` is ended.
StRun RunBelHost(const std::wstring& arguments, DWORD deadlineMs)
{
  // The handles are inheritable so BelHost receives the write end. The read end is then made
  // non-inheritable, so only BelHost's copies of the write end keep the pipe open.
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  StRun run;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
    return run;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring line = L"\"" + BinDir() + L"BelHost.exe\" " + arguments + L" \"" + BinDir() +
                      L"fake_export.exe\"";
  PROCESS_INFORMATION pi = {};
  const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &si, &pi);
  // The test's own copy of the write end has to be closed, or ReadFile would never see the pipe
  // end and the reader thread would never finish.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    // 0xDEAD marks a launch that failed, just as it marks a run ended at the deadline.
    run.exitCode = 0xDEAD;
    return run;
  }
  std::string bytes;
  // The pipe is drained while the process is being waited on, so BelHost never blocks on a full
  // pipe.
  std::thread reader([&] {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
      bytes.append(buffer, got);
    }
  });
  if (WaitForSingleObject(pi.hProcess, deadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 0xDEAD);
    WaitForSingleObject(pi.hProcess, INFINITE);
  }
  reader.join();
  GetExitCodeProcess(pi.hProcess, &run.exitCode);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(readEnd);
  // BelHost's output is read as UTF-8.
  run.out = FromUtf8(bytes);
  return run;
}

}  // namespace

TEST(BelHost, ReportsWhatCameBack)
{
  struct Case {
    const wchar_t* mode;
    const wchar_t* arguments;
    DWORD exitCode;
    std::vector<std::wstring> lines;
  };
  // The lines are parts the output must contain, not the whole of it. A line break inside a box's
  // text appears as the two characters backslash and n. The exit codes are 0 when a result came
  // back, 3 when none came back and 4 when the run timed out.
  const Case cases[] = {
      {L"dialog", L"--path C:\\out.xlsx --start 4 --statement 2 --output D:\\x.xlsx", 0,
       {L"message: 開始月 4月、様式2で出力しますか？\\n出力先: C:\\out.xlsx\n",
        L"message: 出力しました。\n", L"result: 0\n", L"host-disabled: yes\n",
        L"host-enabled: yes\n"}},
      {L"dialog", L"--start 5 --output D:\\x.xlsx --answer no", 0,
       {L"\\n出力先: D:\\x.xlsx\n", L"result: 1\n"}},
      {L"dialog", L"--cancel", 0, {L"result: 1\n", L"host-enabled: yes\n"}},
      {L"silent", L"--function -5", 3, {L"result: none\n"}},
      {L"hang", L"--timeout 2", 4, {L"timeout: program terminated\n", L"result: none\n",
                                    L"host-enabled: no\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.arguments));
    SetFakeMode(c.mode);
    // The fake inherits its mode through BelHost's environment.
    const StRun run = RunBelHost(c.arguments, 60000);
    EXPECT_EQ(run.exitCode, c.exitCode) << ToUtf8(run.out);
    for (const std::wstring& line : c.lines) {
      EXPECT_TRUE(Contains(run.out, line)) << ToUtf8(line) << " in:\n" << ToUtf8(run.out);
    }
  }
}

namespace {

// The lines fake_export.exe writes in its debug:N mode, as a viewer shows them: without their
// line ends.
const std::vector<std::wstring> kFakeDebugLines = {L"fake: write failed (Windows error 112): C:\\out.xml",
                                                   L"fake: run ended with result 2"};

}  // namespace

// Each process's lines apart and in the order it wrote them: ours, written around the fake's,
// are not the fake's.
TEST(DebugOutputReader, KeepsTheLinesOfEachProcessInOrder)
{
  ClDebugOutputReader reader;
  ASSERT_TRUE(reader.IsReading()) << reader.LastError();
  OutputDebugStringW(L"host: before\n");
  ClHostSession session;
  ASSERT_TRUE(LaunchFake(session, L"debug:2", 3)) << session.LastError();
  ASSERT_EQ(session.WaitForResult(kWaitMs), EnWaitOutcome::Result);
  ASSERT_TRUE(session.WaitForExit(kWaitMs));
  // This line has no line end; it is still read as a line of its own.
  OutputDebugStringW(L"host: after");
  // Waits until the lines written so far have been read.
  ASSERT_TRUE(reader.CatchUp(kWaitMs));
  // The lines are stored per process and without their line ends.
  EXPECT_EQ(reader.LinesOf(session.ProcessId()), kFakeDebugLines);
  EXPECT_EQ(reader.LinesOf(GetCurrentProcessId()), (std::vector<std::wstring>{L"host: before", L"host: after"}));
}

// One viewer per session holds the buffer; once it lets go, the next one can.
TEST(DebugOutputReader, OneViewerAtATime)
{
  {
    ClDebugOutputReader first;
    ASSERT_TRUE(first.IsReading()) << first.LastError();
    const ClDebugOutputReader second;
    EXPECT_FALSE(second.IsReading());
    // A second viewer in the same session is refused.
    EXPECT_EQ(second.LastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The refused one leaves the first one's lines alone.
    OutputDebugStringW(L"host: still read");
    ASSERT_TRUE(first.CatchUp(kWaitMs));
    EXPECT_EQ(first.LinesOf(GetCurrentProcessId()), std::vector<std::wstring>{L"host: still read"});
  }
  // Once the first viewer is destroyed, the buffer is free again.
  const ClDebugOutputReader next;
  EXPECT_TRUE(next.IsReading()) << next.LastError();
}

// With --trace BelHost prints the program's lines before what came back after them.
TEST(BelHost, TracePrintsTheProgramsLinesBeforeItsResult)
{
  SetFakeMode(L"debug:2");
  const StRun run = RunBelHost(L"--trace", 60000);
  EXPECT_EQ(run.exitCode, 0u);
  std::wstring expected;
  for (const std::wstring& line : kFakeDebugLines) expected += L"trace: " + line + L"\n";
  expected += L"result: 2\nhost-disabled: yes\nhost-enabled: yes\n";
  // The whole output is compared, so the program's lines have to come before the result and host
  // lines, in this exact order.
  EXPECT_EQ(run.out, expected);
}
