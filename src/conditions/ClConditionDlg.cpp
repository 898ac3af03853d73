/*
 * Runs the conditions dialog. OnInitDialog refuses past-results data and data whose companies-act
 * flag is not 1. Otherwise it fills the months, statement and path from this user's and data set's
 * saved settings line, or from the fiscal year and a default path. OnExecute checks the months
 * against the fiscal year and the introduction month, then the path via CheckOutputPath, with this
 * object answering its prompts. Enter, F12 and IDOK all lead to OnExecute, so kResultExecute is
 * given only after those checks pass.
 */
#include "conditions/ClConditionDlg.h"

#include <commdlg.h>

#include <cstring>
#include <optional>
#include <string>

#include "app/Edition.h"
#include "conditions/ClSettingsFile.h"
#include "conditions/EditByteLimit.h"
#include "conditions/OutputPathCheck.h"
#include "conditions/PathOperations.h"
#include "conditions/PeriodConditions.h"
#include "conditions/SettingsLines.h"
#include "framework/ClDataExchange.h"
#include "framework/ClFileDialog.h"
#include "framework/FileSystem.h"
#include "framework/MessageBox.h"
#include "platform/ClFileMgr.h"
#include "text/Decimal.h"

namespace {

constexpr char kCaption[] = "決算書";
constexpr char kPastDataMessage[] = "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
constexpr char kCompaniesActMessage[] =
    "選択された会計データは会社法(H18.5施行)に対応していないため、\n連携の対象として使用できません。\n"
    "(ベルカノを起動し、[事業所・消費税情報設定]にて会社法対応データへ   \n変換することで、連携ができます。)\n\n"
    "アプリケーションを終了します。";
constexpr char kCancelMessage[] = "｢決算書｣の集計を中止します。";
constexpr char kMonthRangeMessage[] = "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
constexpr char kIntroMonthMessage[] = "集計期間には、導入開始月より前は指定できません。";
constexpr char kFixedOutputCaption[] = "出力先";
constexpr char kDefaultFileName[] = "*.xml";
constexpr int kMonthMaxChars = 2;
// The control's own limit counts UTF-16 characters; the byte limit of code page 932 is kept by
// OnOutputPathChange.
constexpr int kOutputPathMaxChars = 255;

constexpr char kBrowseExtension[] = "XML";
constexpr char kBrowseFilter[] = "Xml Files (*.xml)|*.xml||";
constexpr char kBrowseTitle[] = "保存ファイルを指定";
// OFN_FILEMUSTEXIST lets the browse dialog accept only a file that already exists.
constexpr DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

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

// Control bindings come first, then the texts; the two month texts are limited to kMonthMaxChars
// when read back.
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
  // The output folder comes from the application; the temp folder is the fallback. A temp folder
  // path that does not fit kPathCapacity is cleared before the separator is appended.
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
    // Ending here makes DoModal return kResultCancel, which Run treats as a cancelled run.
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
  // Cleared on every opening, so a later WriteSettings without a path saves an empty path unless a
  // line was read here.
  m_szSavedPath.clear();

  if (ReadSettings(&startMonth, &endMonth, &statement, &path)) {
    m_szSavedPath = path;
  } else {
    int16_t first = 0;
    int16_t last = 0;
    GetFiscalMonths(m_lStartDate, m_lEndDate, &first, &last);
    startMonth = first;
    // The last month is reduced modulo kCrossingMark before it is shown.
    endMonth = static_cast<int16_t>(last % kCrossingMark);
  }

  // A saved line with an empty path also gets the default path.
  if (path.empty()) path = BuildDefaultPath();

  // A host path wins over both and locks the edit and the browse button. m_bPathFixed passes this
  // on to CheckOutputPath.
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

  // A saved start month of 0 falls back to the fiscal year's first month.
  if (startMonth == 0) GetFiscalMonths(m_lStartDate, m_lEndDate, &startMonth, nullptr);
  m_strStartMonth = std::to_string(startMonth);
  m_strEndMonth = std::to_string(endMonth);

  // The temporary wrappers only set the initial radio check and are detached again before they
  // leave scope.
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
  // The statement is kept in the member too, since the radio buttons are not part of
  // DoDataExchange.
  m_sStatement = statement;

  UpdateData(FALSE);
  return TRUE;
}

void ClConditionDlg::PutFocusBack(ClEdit& edit) {
  edit.SetFocus();
  edit.SelectAll();
}

void ClConditionDlg::OnExecute() {
  // Pulls the edits into the members first, because both the month checks and the path check read
  // them.
  UpdateData(TRUE);
  m_sStatement = IsDlgButtonChecked(m_hWnd, kIdMembersEquity) == BST_CHECKED ? kStatementMembers
                                                                                : kStatementShareholders;
  const int16_t startMonth = static_cast<int16_t>(ParseDecimal(m_strStartMonth));
  const int16_t endMonth = static_cast<int16_t>(ParseDecimal(m_strEndMonth));

  int16_t first = 0;
  int16_t last = 0;
  GetFiscalMonths(m_lStartDate, m_lEndDate, &first, &last);
  // The verdict also says which month edit gets the focus back.
  const EnMonthCheck months = CheckMonthRange(first, last, startMonth, endMonth);
  if (months != EnMonthCheck::Accepted) {
    Message(kMonthRangeMessage, MB_OK | MB_ICONWARNING);
    PutFocusBack(months == EnMonthCheck::FocusStart ? m_edtStartMonth : m_edtEndMonth);
    return;
  }

  // Months before the introduction hold no data of this program; only the end month can
  // reach back that far in an accepted range.
  int16_t startIndex = 0;
  int16_t endIndex = 0;
  GetMonthIndexes(first, last, startMonth, endMonth, &startIndex, &endIndex);
  if (endIndex < m_sIntroMonth) {
    Message(kIntroMonthMessage, MB_OK | MB_ICONWARNING);
    PutFocusBack(m_edtEndMonth);
    return;
  }

  // This dialog acts as the prompter, showing CheckOutputPath's warnings and yes/no questions.
  switch (CheckOutputPath(m_strOutputPath, m_bPathFixed != 0, m_fileSystem, *this)) {
    case EnPathVerdict::Accepted:
      EndDialog(kResultExecute);
      break;
    case EnPathVerdict::FocusPath:
      PutFocusBack(m_edtOutputPath);
      break;
    case EnPathVerdict::Browse:
      // After browsing, the dialog stays open, and the user must run Execute again.
      OnBrowse();
      break;
  }
}

void ClConditionDlg::OnBrowse() {
  UpdateData(TRUE);
  std::string folder = GetFolderPart(m_strOutputPath);
  std::string fileName;
  // With a folder part, the initial folder and file name come from it. Otherwise the drive part
  // and the rest are used.
  if (!folder.empty()) {
    fileName = GetFileNamePart(m_strOutputPath);
  } else {
    folder = GetDrivePart(m_strOutputPath);
    fileName = GetAfterDrivePart(m_strOutputPath);
  }
  ClFileDialog dialog(kBrowseExtension, fileName, kBrowseFlags, kBrowseFilter, m_hWnd);
  dialog.m_strInitialFolder = folder;
  dialog.m_strTitle = kBrowseTitle;
  if (dialog.DoModal() == IDOK) {
    m_strOutputPath = dialog.GetPathName();
    UpdateData(FALSE);
  }
  // Focus goes to Execute whether or not a file was chosen.
  m_btnExecute.SetFocus();
}

void ClConditionDlg::ShowWarning(const std::string& text) { Message(text.c_str(), MB_OK | MB_ICONWARNING); }

bool ClConditionDlg::AskYesNo(const std::string& text) {
  return Message(text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string ClConditionDlg::SettingsKey() const {
  // The user ID array may lack a terminating zero, so strnlen bounds the read.
  return BuildSettingsKey(std::string(m_szUserID, strnlen(m_szUserID, sizeof(m_szUserID))), m_lSelectNo1,
                          m_lSelectNo2);
}

bool ClConditionDlg::ReadSettings(int16_t* pStartMonth, int16_t* pEndMonth, int16_t* pStatement, std::string* pPath) {
  const ClSettingsFile file(m_fileSystem, ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Settings),
                            CurrentEdition().settingsFileName);
  const std::optional<StConditionSettings> settings = file.Read(SettingsKey());
  if (!settings) return false;
  if (pStartMonth != nullptr) *pStartMonth = settings->sStartMonth;
  if (pEndMonth != nullptr) *pEndMonth = settings->sEndMonth;
  if (pStatement != nullptr) *pStatement = settings->sStatement;
  if (pPath != nullptr) *pPath = settings->strPath;
  return true;
}

bool ClConditionDlg::WriteSettings(int16_t startMonth, int16_t endMonth, int16_t statement, const char* pszPath) {
  StConditionSettings settings;
  settings.sStartMonth = startMonth;
  settings.sEndMonth = endMonth;
  settings.sStatement = statement;
  // A null path keeps the path read at opening, which is empty when no line was found.
  settings.strPath = pszPath != nullptr ? std::string(pszPath) : m_szSavedPath;
  ClSettingsFile file(m_fileSystem, ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Settings),
                      CurrentEdition().settingsFileName);
  return file.Write(SettingsKey(), settings);
}

void ClConditionDlg::OnCancelButton() { OnCancel(); }

void ClConditionDlg::OnCancel() {
  // The cancel button shares this message and the kResultCancel ending.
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
    case kIdOutputPath:
      // The change is checked and then still passed to the base handler.
      if (HIWORD(wParam) == EN_CHANGE) OnOutputPathChange();
      return ClDialog::OnCommand(wParam, lParam);
    default:
      return ClDialog::OnCommand(wParam, lParam);
  }
}

void ClConditionDlg::OnOutputPathChange() {
  const std::string text = m_edtOutputPath.GetWindowText();
  // A text the dialog puts in itself (a proposal, a chosen file, a host's path) stands as given;
  // the limit is on what the user types or pastes.
  if (!m_edtOutputPath.GetModify() || text.size() <= kOutputPathMaxBytes) {
    m_strPathShown = text;
    return;
  }
  // LimitEditedText gets the last accepted text and the new one, and returns the text to keep with
  // the caret position in characters.
  const StLimitedEdit limited = LimitEditedText(m_strPathShown, text, kOutputPathMaxBytes);
  m_strPathShown = limited.strText;
  m_edtOutputPath.SetWindowText(limited.strText);  // comes back here as the dialog's own text
  // Marked modified again after the dialog's own SetWindowText, so the text still counts as the
  // user's.
  m_edtOutputPath.SetModify(true);
  m_edtOutputPath.SetCaret(static_cast<int>(limited.nCaretChars));
}

BOOL ClConditionDlg::PreTranslateMessage(MSG* pMsg) {
  // Only plain keys qualify; a down Shift, Ctrl or Alt key gives a negative state.
  if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    const HWND focus = pMsg->hwnd;
    // Enter steps through start month, end month, path, browse and execute. Path and browse are
    // skipped while the browse button is disabled, that is, while a host fixes the path.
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
        // Enter on the browse button opens the file dialog instead of moving focus.
        OnBrowse();
        return TRUE;
      }
      if (focus == m_btnExecute.GetSafeHwnd()) {
        OnExecute();
        return TRUE;
      }
    } else if (pMsg->wParam == VK_F12) {
      // F12 runs the checks from any control.
      OnExecute();
      return TRUE;
    }
  }
  return ClDialog::PreTranslateMessage(pMsg);
}
