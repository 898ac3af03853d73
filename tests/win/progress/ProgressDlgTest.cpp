// The progress dialog for real: its bars and caption read back from the controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "dialogs/ClProgressDlg.h"
#include "progress/RunPhases.h"

namespace {

std::wstring Caption(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

int Position(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, PBM_GETPOS, 0, 0)); }

class ProgressDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    ASSERT_TRUE(m_dialog.Create(ClProgressDlg::IDD, nullptr));
    m_dialog.ShowWindow(SW_SHOW);
    m_dialog.InitProgress();
    m_window = m_dialog.GetSafeHwnd();
    SetWindowTextW(m_window, L"before");
  }
  ClProgressDlg m_dialog;
  HWND m_window = nullptr;
};

// What a step does is the pacer's (tested natively); here, that each picture reaches the
// window: the caption only when the picture changed it, both bars always.
TEST_F(ProgressDlgTest, EachPictureReachesTheCaptionAndBothBars) {
  m_dialog.StepProgress(5, 9);
  EXPECT_EQ(L"before", Caption(m_window)) << "a picture without a new caption leaves the window's text";
  EXPECT_EQ(5, Position(m_window, IDC_PROGRESS_TOTAL));
  EXPECT_EQ(ClProgressDlg::kSubRange, Position(m_window, IDC_PROGRESS_STEP));
  m_dialog.StepProgress(10, 10);
  EXPECT_EQ(L"集計中 1％", Caption(m_window));
  EXPECT_EQ(6, Position(m_window, IDC_PROGRESS_TOTAL));
}

TEST_F(ProgressDlgTest, AWholeRunEndsFullAtOneHundredPercent) {
  // The calls of a run: the aggregation's first half with a sweep per account, then the
  // report's second half. Painting is paced; what stays on screen is the unpaced end.
  constexpr int kAccounts = 2000;
  for (const PhaseRange& range : kRunPhases) {
    m_dialog.StepProgress(range.from, range.to);
    if (range.phase == EnRunPhase::RecordCountKnown) {
      for (int i = 0; i < kAccounts; ++i) m_dialog.CycleSubProgress();
    }
  }
  EXPECT_EQ(L"集計中 100％", Caption(m_window));
  EXPECT_EQ(ClProgressDlg::kMainRange, Position(m_window, IDC_PROGRESS_TOTAL));
  EXPECT_EQ(ClProgressDlg::kSubRange, Position(m_window, IDC_PROGRESS_STEP));
  m_dialog.CloseProgress();
  EXPECT_FALSE(IsWindowVisible(m_window));
  EXPECT_TRUE(IsWindow(m_window)) << "the window lives until the object goes";
}

TEST_F(ProgressDlgTest, PendingSweepsReachTheBarsBeforeABoxOrTheClose) {
  // A step shows its end at once; the sweeps after it wait for a frame, a message box or the close.
  m_dialog.StepProgress(0, 10);
  EXPECT_EQ(L"集計中 1％", Caption(m_window));
  EXPECT_EQ(11, Position(m_window, IDC_PROGRESS_TOTAL));
  SendDlgItemMessageW(m_window, IDC_PROGRESS_STEP, PBM_SETPOS, 0, 0);
  m_dialog.CycleSubProgress();
  m_dialog.ShowLatestProgress();
  EXPECT_EQ(ClProgressDlg::kSubRange, Position(m_window, IDC_PROGRESS_STEP)) << "shown before a box";
  SendDlgItemMessageW(m_window, IDC_PROGRESS_STEP, PBM_SETPOS, 0, 0);
  m_dialog.CycleSubProgress();
  m_dialog.CloseProgress();
  EXPECT_EQ(ClProgressDlg::kSubRange, Position(m_window, IDC_PROGRESS_STEP)) << "shown before the close";
}

TEST_F(ProgressDlgTest, NoButtonAndNoCloseBox) {
  EXPECT_EQ(0, GetWindowLongW(m_window, GWL_STYLE) & WS_SYSMENU);
  int buttons = 0;
  for (HWND child = GetWindow(m_window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, L"Button") == 0) ++buttons;
  }
  EXPECT_EQ(0, buttons);
}

// Only the run closes the dialog. A close sent from outside (another program, the taskbar), and
// the cancel and OK commands it turns into, are answered and do nothing; dispatched the way a
// later message box would dispatch them.
TEST_F(ProgressDlgTest, ACloseFromOutsideLeavesTheDialogUp) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  };
  const Case cases[] = {
      {"WM_CLOSE", WM_CLOSE, 0},
      {"close from the system menu", WM_SYSCOMMAND, SC_CLOSE},
      {"cancel", WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
      {"OK", WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED)},
  };
  for (const Case& c : cases) {
    DWORD_PTR answer = 0;
    EXPECT_NE(0, SendMessageTimeoutW(m_window, c.message, c.wParam, 0, SMTO_ABORTIFHUNG, 1000, &answer)) << c.name;
    // What the dialog manager posted in turn (the cancel command of a close) goes through too.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    EXPECT_TRUE(IsWindowVisible(m_window)) << c.name;
  }
  m_dialog.StepProgress(0, 10);
  EXPECT_EQ(L"集計中 1％", Caption(m_window)) << "the run goes on with it";
}

}  // namespace
