#pragma once
#include <cstdint>
#include <string>

#include "conditions/AcceptedConditions.h"
#include "conditions/ClFileSystem.h"
#include "conditions/ConditionDlgInput.h"
#include "conditions/ConditionRules.h"
#include "framework/ClControls.h"
#include "framework/ClDialog.h"
#include "resource.h"

class ClMessageBox;

// The modal dialog "決算書 - 集計条件": the user confirms the selected data set and chooses the
// months, the equity statement and the output file. It is given one ConditionDlgInput and,
// when it ends with IDC_RUN, leaves the accepted conditions in Accepted(); it ends with
// IDC_CANCEL when the run is abandoned. Every decision (refusals, months, path chain,
// browse split, keys) is made by the functions of ConditionRules and OutputPathCheck: this
// class only moves values between its controls and those records.
class ClConditionDlg : public ClDialog {
public:
  enum { IDD = IDD_CONDITIONS };
  static constexpr int16_t kStatementShareholders = 1;
  static constexpr int16_t kStatementMembers = 2;

  // The input is copied; the file system, which the output path checks ask, and the message
  // boxes, which the dialog's window owns, are the run's.
  ClConditionDlg(HWND hParent, const ConditionDlgInput& input, ClFileSystem& fileSystem, ClMessageBox& messages);
  ~ClConditionDlg() override;

  // What the user accepted, and the accepted months as the month check placed them in the
  // fiscal year; meaningful after DoModal ended with IDC_RUN.
  const AcceptedConditions& Accepted() const { return m_accepted; }
  const MonthPlaces& Places() const { return m_places; }

  ClButton m_grpOutput;
  ClEdit m_edtEndMonth;
  ClEdit m_edtStartMonth;
  ClEdit m_edtOutputPath;
  ClButton m_btnBrowse;
  ClButton m_btnExecute;
  std::string m_strPeriod;
  std::string m_strCompany;
  std::string m_strOutputPath;
  std::string m_strEndMonth;
  std::string m_strStartMonth;
  int16_t m_sStatement = kStatementShareholders;
  BOOL m_bPathFixed = FALSE;  // the output path is the host's and cannot be edited

protected:
  void DoDataExchange(ClDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnExecute();
  void OnBrowse();
  // Keeps what the user types or pastes into the output path within its byte limit.
  void OnOutputPathChange();
  void OnCancelButton();
  void PutFocusBack(ClEdit& edit);
  void PutFocusBack(EnConditionField field);
  EnConditionControl ControlOf(HWND hWnd) const;

  const ConditionDlgInput m_input;
  AcceptedConditions m_accepted;
  MonthPlaces m_places;
  ClFileSystem& m_fileSystem;
  ClMessageBox& m_messages;
  std::string m_strPathShown;  // the output path edit's text as last accepted
};
