#include "dialogs/ClProgressDlg.h"

#include "framework/ClDataExchange.h"

ClProgressDlg::ClProgressDlg(HWND hParent) : ClDialog(IDD, hParent) {}

ClProgressDlg::~ClProgressDlg() = default;

void ClProgressDlg::DoDataExchange(ClDataExchange* pDX) {
  ClDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_STEP, m_prgSub);
  DDX_Control(pDX, IDC_PROGRESS_TOTAL, m_prgMain);
}

void ClProgressDlg::InitProgress() {
  m_prgMain.SetRange(0, kMainRange);
  m_prgMain.SetStep(1);
  m_pacer.Init();
}

void ClProgressDlg::StepProgress(int16_t nFrom, int16_t nTo) { m_pacer.Step(nFrom, nTo); }

void ClProgressDlg::CycleSubProgress() { m_pacer.CycleSub(); }

void ClProgressDlg::ShowLatestProgress() { m_pacer.ShowLatest(); }

void ClProgressDlg::CloseProgress() {
  m_pacer.ShowLatest();
  EndDialog(1);
}

void ClProgressDlg::OnOK() {}

void ClProgressDlg::OnCancel() {}

void ClProgressDlg::ShowAlive() {
  // PM_NOREMOVE: posted messages (a quit among them) stay queued for after the work; messages
  // sent by other threads are answered inside this call, as Windows does on every look.
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

void ClProgressDlg::ShowProgress(const ProgressPicture& picture) {
  if (picture.captionChanged) SetWindowText(picture.caption);
  m_prgMain.SetPos(picture.mainPos);
  if (picture.subSwept) {
    m_prgSub.SetRange(0, kSubRange);
    m_prgSub.SetStep(1);
    m_prgSub.SetPos(picture.subPos);
  }
  if (picture.raise) {
    BringWindowToTop(m_hWnd);
    SetForegroundWindow(m_hWnd);
  }
  RedrawNow();
}
