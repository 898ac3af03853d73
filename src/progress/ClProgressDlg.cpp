/*
 * Drives the progress dialog's two bars. Its owner calls InitProgress once, then StepProgress per
 * range of work, then CloseProgress. Each per-mille step of the main bar also runs a full sweep of
 * the sub bar and repaints at once, since no message loop runs during the work.
 */
#include "progress/ClProgressDlg.h"

#include "framework/ClDataExchange.h"
#include "progress/ProgressCaption.h"

namespace {
// One sweep advances the sub bar once more than its range, so it ends full.
constexpr int kSweepSteps = ClProgressDlg::kSubRange + 1;
constexpr int kCaptionEvery = 10;
}  // namespace

ClProgressDlg::ClProgressDlg(HWND hParent) : ClDialog(IDD, hParent) {}

ClProgressDlg::~ClProgressDlg() = default;

void ClProgressDlg::DoDataExchange(ClDataExchange* pDX) {
  ClDialog::DoDataExchange(pDX);
  // Binds the two bar members to their control IDs; the bars can be used only after this exchange
  // has run.
  DDX_Control(pDX, kIdSubBar, m_prgSub);
  DDX_Control(pDX, kIdMainBar, m_prgMain);
}

void ClProgressDlg::InitProgress() {
  m_prgMain.SetRange(0, kMainRange);
  m_prgMain.SetStep(1);
  m_prgMain.SetPos(0);
}

void ClProgressDlg::StepProgress(int16_t nFrom, int16_t nTo) {
  // Both ends are inclusive: StepProgress(0, 99) advances the main bar 100 times, so consecutive
  // calls must not share an endpoint.
  for (int i = nFrom; i <= nTo; ++i) {
    // The caption changes only at every tenth per mille, so 250 shows 25.
    if (i % kCaptionEvery == 0) SetWindowText(FormatProgressCaption(i / kCaptionEvery));
    m_prgMain.OffsetPos(1);
    CycleSubProgress();
    RedrawNow();
  }
}

void ClProgressDlg::CycleSubProgress() {
  // The sub bar is reset before every sweep, so each main step restarts it from empty.
  m_prgSub.SetRange(0, kSubRange);
  m_prgSub.SetStep(1);
  m_prgSub.SetPos(0);
  for (int i = 0; i < kSweepSteps; ++i) {
    m_prgSub.OffsetPos(1);
    BringWindowToTop(m_hWnd);
    // Raised to the front on every sweep step so the dialog stays visible over other windows while
    // the work runs.
    SetForegroundWindow(m_hWnd);
    RedrawNow();
  }
}

void ClProgressDlg::CloseProgress() { EndDialog(1); }
