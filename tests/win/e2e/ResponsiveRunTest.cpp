// A long export stays responsive to the system: the run dispatches nothing while it works, yet
// Windows must never count the program as not responding (5 s without a look at its queue),
// or it ghosts the progress dialog and offers the user to end the program, leaving the host
// disabled and without a result.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ClMessagePump.h"
#include "RunFixture.h"

namespace {

// Longer than the 5 s after which a thread that never looks at its queue counts as hung.
constexpr ULONGLONG kLongerThanHung = 8000;
// The sample's selected data set answers each record this slowly: about 12 s in all.
constexpr int kMoveNextMs = 100;
// How often the test looks, and how long a sent message may take to be answered.
constexpr DWORD kPollMs = 250;
constexpr UINT kAnswerTimeoutMs = 1000;

struct ProcessWindows {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindowOf(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<ProcessWindows*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found->processId) found->windows.push_back(window);
  return TRUE;
}

// Every top-level window of the program, shown or not.
std::vector<HWND> WindowsOf(DWORD processId) {
  ProcessWindows found{processId, {}};
  EnumWindows(&CollectWindowOf, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

bool Answers(HWND window, UINT message, WPARAM wParam = 0) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer) != 0;
}

TEST(ResponsiveRunTest, ASlowExportIsNeverHungAndWritesTheQuickExportsBytes) {
  json standin = json::parse(SampleFile(L"standin.json"));
  const json selected = standin["users"][0]["selectNo2"];
  for (json& dataSet : standin["dataSets"]) {
    if (dataSet["number"] == selected) dataSet["latency"] = {{"moveNextMs", kMoveNextMs}};
  }
  ProgramRun run(L"responsive", standin);
  run.StartHosted(3, run.folder.Path() + L"\\slow.xml");
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);
  const HWND progress = run.driver->WaitTopWindow(kProgressCaption, kDialogClass, kDeadlineMs);
  ASSERT_NE(nullptr, progress);
  const ULONGLONG started = GetTickCount64();

  int polls = 0;
  bool closeSent = false;
  std::optional<StMessageBox> finished;
  ClMessagePump::WaitUntil(
      [&] {
        finished = run.driver->FindMessageBox();
        if (finished) return true;
        ++polls;
        for (const HWND window : WindowsOf(run.session.ProcessId())) {
          EXPECT_FALSE(IsHungAppWindow(window)) << "poll " << polls << ", window " << ClWindowDriver::WindowText(window);
        }
        if (!IsWindow(progress)) return false;
        EXPECT_TRUE(Answers(progress, WM_NULL)) << "poll " << polls;
        // A close from outside, once the run is well under way: answered, and nothing ends.
        if (!closeSent && GetTickCount64() - started > kLongerThanHung / 2) {
          closeSent = true;
          EXPECT_TRUE(Answers(progress, WM_CLOSE));
          EXPECT_TRUE(Answers(progress, WM_SYSCOMMAND, SC_CLOSE));
          EXPECT_TRUE(IsWindowVisible(progress));
        }
        return false;
      },
      kDeadlineMs, kPollMs);
  const ULONGLONG took = GetTickCount64() - started;
  ASSERT_TRUE(finished.has_value()) << "no finish message within the deadline";
  EXPECT_EQ(kFinishedMessage, finished->text);
  ASSERT_GE(took, kLongerThanHung) << "the run must outlast the system's patience to show anything";
  EXPECT_TRUE(closeSent);
  ASSERT_TRUE(run.driver->Answer(*finished, IDOK, kDeadlineMs));
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  const std::string expected = SampleFile(L"expected_D012.xml");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected, run.folder.ReadFile(L"slow.xml")) << "a slow export writes the quick export's bytes";
}

}  // namespace
