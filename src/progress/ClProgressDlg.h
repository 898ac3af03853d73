#pragma once
#include <cstdint>

#include "framework/ClControls.h"
#include "framework/ClDialog.h"
#include "aggregate/ClProgressTarget.h"

// The modeless dialog "集計中" with the main bar (per mille of the whole run, repeated in the
// caption as a percentage) and the sub bar that sweeps to show that work goes on. The work runs
// without dispatching messages, so every step repaints the dialog itself.
class ClProgressDlg : public ClDialog, public ClProgressTarget {
public:
  enum { IDD = 131 };
  enum ControlId { kIdMainBar = 1016, kIdSubBar = 1017 };
  static constexpr int kMainRange = 1000;
  static constexpr int kSubRange = 5;

  explicit ClProgressDlg(HWND hParent = nullptr);
  ~ClProgressDlg() override;

  void InitProgress();
  void StepProgress(int16_t nFrom, int16_t nTo) override;
  void CycleSubProgress() override;
  void CloseProgress();

  ClProgressCtrl m_prgSub;
  ClProgressCtrl m_prgMain;

protected:
  void DoDataExchange(ClDataExchange* pDX) override;
};
