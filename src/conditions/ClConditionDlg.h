#pragma once
#include <cstdint>
#include <string>

#include "conditions/ClPathPrompter.h"
#include "conditions/ClWinFileSystem.h"
#include "framework/ClControls.h"
#include "framework/ClDialog.h"
#include "platform/ClSysUser.h"

// The modal dialog "決算書 - 集計条件": the user confirms the selected data set and chooses the
// months, the equity statement and the output file. Ends with kResultExecute when the
// conditions are accepted and kResultCancel when the run is abandoned. After a written report
// the same object saves the accepted conditions in the settings file.
class ClConditionDlg : public ClDialog, private ClPathPrompter {
public:
  enum { IDD = 130 };
  enum ControlId {
    kIdEndMonth = 1000,
    kIdBrowse = 1001,
    kResultExecute = 1002,
    kResultCancel = 1003,
    kIdCompany = 1006,
    kIdPeriod = 1008,
    kIdOutputGroup = 1014,
    kIdOutputPath = 1015,
    kIdStartMonth = 1016,
    kIdShareholdersEquity = 1019,
    kIdMembersEquity = 1020,
  };
  static constexpr int16_t kStatementShareholders = 1;
  static constexpr int16_t kStatementMembers = 2;

  explicit ClConditionDlg(HWND hParent);
  ~ClConditionDlg() override;

  static void GetFiscalMonths(int32_t startDate, int32_t endDate, int16_t* pFirst, int16_t* pLast);
  static void GetMonthIndexes(int16_t first, int16_t last, int16_t start, int16_t end, int16_t* pStartIndex,
                              int16_t* pEndIndex);

  // The settings line of this user and data set: true and the outputs written when it was
  // found and could be read.
  bool ReadSettings(int16_t* pStartMonth, int16_t* pEndMonth, int16_t* pStatement, std::string* pPath);
  // Saves the conditions as this user's and data set's line. Without a path (the host fixed
  // it) the path of the line found when the dialog opened is kept.
  bool WriteSettings(int16_t startMonth, int16_t endMonth, int16_t statement, const char* pszPath);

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
  int16_t m_sIntroMonth = 0;
  int32_t m_lSelectNo1 = 0;
  int32_t m_lSelectNo2 = 0;
  int32_t m_lStartDate = 0;
  int32_t m_lEndDate = 0;
  int32_t m_bPastData = 0;
  int16_t m_sCompanyAct = 0;
  std::string m_strHostPath;
  char m_szUserID[ClSysUser::kUserIdBytes] = {};
  int16_t m_sStatement = kStatementShareholders;
  int32_t m_bPathFixed = 0;
  std::string m_szSavedPath;  // path of the settings line found when the dialog opened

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
  int Message(const char* text, UINT style);
  std::string BuildDefaultPath() const;
  std::string SettingsKey() const;
  void ShowWarning(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

  ClWinFileSystem m_fileSystem;
  std::string m_strPathShown;  // the output path edit's text as last accepted
};
