#pragma once
#include <cstdint>

#include "framework/ClControls.h"
#include "framework/ClDialog.h"
#include "progress/ClProgressTarget.h"
#include "progress/ClProgressPacer.h"
#include "progress/ClProgressView.h"
#include "progress/ClSteadyClock.h"
#include "resource.h"

// The modeless dialog "集計中" with the main bar (per mille of the whole run, repeated in the
// caption as a percentage) and the sub bar that sweeps to show that work goes on. The work runs
// without dispatching messages, so the dialog repaints itself. Every step and sweep moves the
// pacer's state; the controls get that state at most once per display frame, and at the end of
// every phase, so the user's wait is the work's and not the painting's. While the work runs the
// dialog looks at the message queue now and then without dispatching, so that Windows never
// counts the program as not responding; what other threads send meanwhile (a close, the end of
// the session, the system's broadcasts) is answered there, and none of it ends the dialog: only
// the run closes it.
class ClProgressDlg : public ClDialog, public ClProgressTarget, private ClProgressView {
public:
  enum { IDD = IDD_PROGRESS };
  static constexpr int kMainRange = ClProgressPacer::kMainRange;
  static constexpr int kSubRange = ClProgressPacer::kSubRange;

  explicit ClProgressDlg(HWND hParent = nullptr);
  ~ClProgressDlg() override;

  void InitProgress();
  void StepProgress(int16_t nFrom, int16_t nTo) override;
  void CycleSubProgress() override;
  void ShowLatestProgress() override;
  void CloseProgress();

  ClProgressCtrl m_prgSub;
  ClProgressCtrl m_prgMain;

protected:
  void DoDataExchange(ClDataExchange* pDX) override;
  // A close sent from outside (WM_CLOSE, which the dialog manager turns into the cancel command)
  // and Enter or Escape do nothing: the dialog has no button and no close box to offer either.
  void OnOK() override;
  void OnCancel() override;

private:
  void ShowProgress(const ProgressPicture& picture) override;
  void ShowAlive() override;

  ClSteadyClock m_clock;
  ClProgressPacer m_pacer{m_clock, *this};
};
