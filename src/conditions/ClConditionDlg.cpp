#include "conditions/ClConditionDlg.h"

#include <string>

#include "conditions/PathOperations.h"
#include "conditions/PeriodConditions.h"
#include "framework/ClDataExchange.h"
#include "framework/FileSystem.h"
#include "framework/MessageBox.h"
#include "platform/ClFileMgr.h"
#include "platform/StDATAINFO.h"

namespace {

constexpr char kCaption[] = "決算書";
constexpr char kPastDataMessage[] = "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
constexpr char kCompaniesActMessage[] =
    "選択された会計データは会社法(H18.5施行)に対応していないため、\n連携の対象として使用できません。\n"
    "(ベルカノを起動し、[事業所・消費税情報設定]にて会社法対応データへ   \n変換することで、連携ができます。)\n\n"
    "アプリケーションを終了します。";
constexpr char kCancelMessage[] = "｢決算書｣の集計を中止します。";
constexpr char kFixedOutputCaption[] = "出力先";
constexpr char kDefaultFileName[] = "*.xml";
constexpr int kMonthMaxChars = 2;
constexpr int kOutputPathMaxChars = 255;

}  // namespace

ClConditionDlg::ClConditionDlg(HWND hParent) : ClDialog(IDD, hParent) {}

ClConditionDlg::~ClConditionDlg() = default;

void ClConditionDlg::GetFiscalMonths(int32_t startDate, int32_t endDate, int16_t* pFirst, int16_t* pLast) {
  ::GetFiscalMonths(startDate, endDate, pFirst, pLast);
}

void ClConditionDlg::GetMonthIndexes(int16_t first, int16_t last, int16_t start, int16_t end, int16_t* pStartIndex,
                                     int16_t* pEndIndex) {
  ::GetMonthIndexes(first, last, start, end, pStartIndex, pEndIndex);
}

void ClConditionDlg::DoDataExchange(ClDataExchange* pDX) {
  ClDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kIdOutputGroup, m_grpOutput);
  DDX_Control(pDX, kIdEndMonth, m_edtEndMonth);
  DDX_Control(pDX, kIdStartMonth, m_edtStartMonth);
  DDX_Control(pDX, kIdOutputPath, m_edtOutputPath);
  DDX_Control(pDX, kIdBrowse, m_btnBrowse);
  DDX_Control(pDX, kResultExecute, m_btnExecute);
  DDX_Text(pDX, kIdPeriod, m_strPeriod);
  DDX_Text(pDX, kIdCompany, m_strCompany);
  DDX_Text(pDX, kIdOutputPath, m_strOutputPath);
  DDX_Text(pDX, kIdEndMonth, m_strEndMonth);
  DDV_MaxChars(pDX, kIdEndMonth, kMonthMaxChars);
  DDX_Text(pDX, kIdStartMonth, m_strStartMonth);
  DDV_MaxChars(pDX, kIdStartMonth, kMonthMaxChars);
}

int ClConditionDlg::Message(const char* text, UINT style) { return ShowMessageBox(m_hWnd, text, kCaption, style); }

std::string ClConditionDlg::BuildDefaultPath() const {
  std::string folder = ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Output);
  if (folder.empty()) {
    folder = winfs::GetTempFolder();
    if (folder.size() >= kPathCapacity) folder.clear();
    AppendPathSeparator(folder, kPathCapacity);
  }
  return folder + kDefaultFileName;
}

BOOL ClConditionDlg::OnInitDialog() {
  ClDialog::OnInitDialog();
  if (m_bPastData == 1) {
    Message(kPastDataMessage, MB_OK | MB_ICONWARNING);
    EndDialog(kResultCancel);
    return FALSE;
  }
  if (m_sCompanyAct != 1) {
    Message(kCompaniesActMessage, MB_OK | MB_ICONWARNING);
    EndDialog(kResultCancel);
    return FALSE;
  }
  m_edtOutputPath.LimitText(kOutputPathMaxChars);

  int16_t startMonth = 0;
  int16_t endMonth = 0;
  int16_t statement = kStatementShareholders;
  std::string path;
  m_szSavedPath.clear();

  int16_t first = 0;
  int16_t last = 0;
  GetFiscalMonths(m_lStartDate, m_lEndDate, &first, &last);
  startMonth = first;
  endMonth = static_cast<int16_t>(last % kCrossingMark);

  if (path.empty()) path = BuildDefaultPath();

  if (!m_strHostPath.empty()) {
    m_strOutputPath = m_strHostPath;
    m_edtOutputPath.EnableWindow(FALSE);
    m_btnBrowse.EnableWindow(FALSE);
    m_grpOutput.SetWindowText(kFixedOutputCaption);
    m_bPathFixed = 1;
  } else {
    m_strOutputPath = path;
    m_bPathFixed = 0;
  }

  if (startMonth == 0) startMonth = first;
  m_strStartMonth = std::to_string(startMonth);
  m_strEndMonth = std::to_string(endMonth);

  ClButton shareholders;
  ClButton members;
  shareholders.Attach(GetDlgItem(kIdShareholdersEquity));
  members.Attach(GetDlgItem(kIdMembersEquity));
  if (statement == kStatementMembers) {
    members.SetCheck(BST_CHECKED);
  } else {
    shareholders.SetCheck(BST_CHECKED);
  }
  shareholders.Detach();
  members.Detach();
  m_sStatement = statement;

  UpdateData(FALSE);
  return TRUE;
}

void ClConditionDlg::PutFocusBack(ClEdit& edit) {
  edit.SetFocus();
  edit.SelectAll();
}

void ClConditionDlg::OnExecute() {
  UpdateData(TRUE);
  m_sStatement = IsDlgButtonChecked(m_hWnd, kIdMembersEquity) == BST_CHECKED ? kStatementMembers
                                                                                : kStatementShareholders;
  EndDialog(kResultExecute);
}

void ClConditionDlg::OnBrowse() { m_btnExecute.SetFocus(); }

void ClConditionDlg::OnCancelButton() { OnCancel(); }

void ClConditionDlg::OnCancel() {
  Message(kCancelMessage, MB_OK | MB_ICONINFORMATION);
  EndDialog(kResultCancel);
}

BOOL ClConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kResultExecute:
      OnExecute();
      return TRUE;
    case kIdBrowse:
      OnBrowse();
      return TRUE;
    case kResultCancel:
      OnCancelButton();
      return TRUE;
    case IDOK:
      // Enter where no control of ours handles it: never end with unchecked conditions.
      OnExecute();
      return TRUE;
    default:
      return ClDialog::OnCommand(wParam, lParam);
  }
}

BOOL ClConditionDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    const HWND focus = pMsg->hwnd;
    if (pMsg->wParam == VK_RETURN) {
      if (focus == m_edtStartMonth.GetSafeHwnd()) {
        PutFocusBack(m_edtEndMonth);
        return TRUE;
      }
      if (focus == m_edtEndMonth.GetSafeHwnd()) {
        if (m_btnBrowse.IsWindowEnabled()) {
          PutFocusBack(m_edtOutputPath);
        } else {
          m_btnExecute.SetFocus();
        }
        return TRUE;
      }
      if (focus == m_edtOutputPath.GetSafeHwnd()) {
        if (m_btnBrowse.IsWindowEnabled()) {
          m_btnBrowse.SetFocus();
        } else {
          m_btnExecute.SetFocus();
        }
        return TRUE;
      }
      if (focus == m_btnBrowse.GetSafeHwnd()) {
        OnBrowse();
        return TRUE;
      }
      if (focus == m_btnExecute.GetSafeHwnd()) {
        OnExecute();
        return TRUE;
      }
    } else if (pMsg->wParam == VK_F12) {
      OnExecute();
      return TRUE;
    }
  }
  return ClDialog::PreTranslateMessage(pMsg);
}
