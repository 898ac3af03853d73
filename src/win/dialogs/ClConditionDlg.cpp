/*
 * Runs the conditions dialog. OnInitDialog either refuses the data set and ends at once, or fills
 * the controls from the proposed conditions. OnExecute checks the months first and then the output
 * path, and ends with IDC_RUN only when both are accepted. The string members reach the controls
 * only through UpdateData, so each handler saves with UpdateData(TRUE) before reading them and
 * loads with UpdateData(FALSE) after changing them. PreTranslateMessage and OnOutputPathChange
 * change what keys and typed text do before the dialog manager sees them.
 */
#include "dialogs/ClConditionDlg.h"

#include <commdlg.h>

#include <optional>
#include <string>

#include "conditions/EditByteLimit.h"
#include "conditions/OutputPathCheck.h"
#include "framework/ClDataExchange.h"
#include "framework/ClFileDialog.h"
#include "message/ClMessageBox.h"

namespace {

constexpr char kCancelMessage[] = "｢決算書｣の集計を中止します。";
constexpr char kFixedOutputCaption[] = "出力先";
constexpr int kMonthMaxChars = 2;
// The control's own limit counts UTF-16 characters; the byte limit of code page 932 is kept by
// OnOutputPathChange.
constexpr int kOutputPathMaxChars = 255;

constexpr char kBrowseExtension[] = "XML";
constexpr char kBrowseFilter[] = "Xml Files (*.xml)|*.xml||";
constexpr char kBrowseTitle[] = "保存ファイルを指定";
constexpr DWORD kBrowseFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

}  // namespace

ClConditionDlg::ClConditionDlg(HWND hParent, const ConditionDlgInput& input, ClFileSystem& fileSystem,
                               ClMessageBox& messages)
    : ClDialog(IDD, hParent),
      m_strPeriod(input.periodLabel),
      m_strCompany(input.companyLabel),
      m_input(input),
      m_fileSystem(fileSystem),
      m_messages(messages) {}

ClConditionDlg::~ClConditionDlg() = default;

void ClConditionDlg::DoDataExchange(ClDataExchange* pDX) {
  ClDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OUTPUT_GROUP, m_grpOutput);
  DDX_Control(pDX, IDC_TO_MONTH, m_edtEndMonth);
  DDX_Control(pDX, IDC_FROM_MONTH, m_edtStartMonth);
  DDX_Control(pDX, IDC_OUTPUT_PATH, m_edtOutputPath);
  DDX_Control(pDX, IDC_BROWSE, m_btnBrowse);
  DDX_Control(pDX, IDC_RUN, m_btnExecute);
  DDX_Text(pDX, IDC_PERIOD_TEXT, m_strPeriod);
  DDX_Text(pDX, IDC_OFFICE_NAME, m_strCompany);
  DDX_Text(pDX, IDC_OUTPUT_PATH, m_strOutputPath);
  DDX_Text(pDX, IDC_TO_MONTH, m_strEndMonth);
  DDV_MaxChars(pDX, IDC_TO_MONTH, kMonthMaxChars);
  DDX_Text(pDX, IDC_FROM_MONTH, m_strStartMonth);
  DDV_MaxChars(pDX, IDC_FROM_MONTH, kMonthMaxChars);
}

BOOL ClConditionDlg::OnInitDialog() {
  // This must come first: the base's UpdateData(FALSE) runs DoDataExchange, which attaches the
  // member controls used below.
  ClDialog::OnInitDialog();
  // EndDialog here sets the ended flag before CreateDialogParamW returns, so DoModal skips its
  // loop and never shows the window.
  if (const std::optional<std::string> refusal = FindDataSetRefusal(m_input.pastData, m_input.companiesAct)) {
    m_messages.Warn(m_hWnd, *refusal);
    EndDialog(IDC_CANCEL);
    return FALSE;
  }
  m_edtOutputPath.LimitText(kOutputPathMaxChars);

  const AcceptedConditions& proposed = m_input.proposed;
  m_strOutputPath = proposed.outputPath;
  // A fixed path also disables Browse, and DecideConditionKey is told this through IsWindowEnabled
  // in PreTranslateMessage.
  m_bPathFixed = m_input.pathFixed ? TRUE : FALSE;
  if (m_input.pathFixed) {
    m_edtOutputPath.EnableWindow(FALSE);
    m_btnBrowse.EnableWindow(FALSE);
    m_grpOutput.SetWindowText(kFixedOutputCaption);
  }
  m_strStartMonth = std::to_string(proposed.startMonth);
  m_strEndMonth = std::to_string(proposed.endMonth);

  // These are temporary objects, attached only for the SetCheck calls. Any statement other than
  // kStatementMembers checks shareholders; for example, 0 checks shareholders, but m_sStatement
  // keeps 0 until OnExecute reads the radio buttons.
  ClButton shareholders;
  ClButton members;
  shareholders.Attach(GetDlgItem(IDC_EQUITY_SHAREHOLDERS));
  members.Attach(GetDlgItem(IDC_EQUITY_MEMBERS));
  if (proposed.statement == kStatementMembers) {
    members.SetCheck(BST_CHECKED);
  } else {
    shareholders.SetCheck(BST_CHECKED);
  }
  m_sStatement = proposed.statement;

  // This pushes the months and the path into the controls. DDX_Control binds only once, so calling
  // it again rebinds nothing.
  UpdateData(FALSE);
  return TRUE;
}

// Selecting all the text lets the user type over the refused value.
void ClConditionDlg::PutFocusBack(ClEdit& edit) {
  edit.SetFocus();
  edit.SelectAll();
}

void ClConditionDlg::PutFocusBack(EnConditionField field) {
  switch (field) {
    case EnConditionField::StartMonth:
      PutFocusBack(m_edtStartMonth);
      break;
    case EnConditionField::EndMonth:
      PutFocusBack(m_edtEndMonth);
      break;
    case EnConditionField::OutputPath:
      PutFocusBack(m_edtOutputPath);
      break;
    case EnConditionField::None:
      break;
  }
}

void ClConditionDlg::OnExecute() {
  UpdateData(TRUE);
  // The radio buttons are read directly, because DoDataExchange does not exchange them.
  m_sStatement = IsDlgButtonChecked(m_hWnd, IDC_EQUITY_MEMBERS) == BST_CHECKED ? kStatementMembers
                                                                                : kStatementShareholders;
  const int16_t startMonth = ParseMonthText(m_strStartMonth);
  const int16_t endMonth = ParseMonthText(m_strEndMonth);
  // The months are checked before the path, so a refused month shows its message and puts focus
  // back on months.focus without any path check being made.
  const MonthVerdict months = CheckConditionMonths(m_input.fiscalYear, m_input.introMonth, startMonth, endMonth);
  if (!months.IsAccepted()) {
    m_messages.Warn(m_hWnd, *months.message);
    PutFocusBack(months.focus);
    return;
  }

  // CheckOutputPath shows its own messages through PathMessages. Only Accepted ends the dialog;
  // Browse opens the file dialog, and the user must then run again.
  switch (CheckOutputPath(m_strOutputPath, m_bPathFixed != FALSE, m_fileSystem, PathMessages{m_messages, m_hWnd})) {
    case EnPathVerdict::Accepted:
      m_accepted.startMonth = startMonth;
      m_accepted.endMonth = endMonth;
      m_accepted.statement = m_sStatement;
      m_accepted.outputPath = m_strOutputPath;
      // The month places come from the same verdict as the accepted months, so Places() agrees
      // with Accepted().
      m_places = months.places;
      EndDialog(IDC_RUN);
      break;
    case EnPathVerdict::FocusPath:
      PutFocusBack(EnConditionField::OutputPath);
      break;
    case EnPathVerdict::Browse:
      OnBrowse();
      break;
  }
}

void ClConditionDlg::OnBrowse() {
  UpdateData(TRUE);
  const BrowseStart start = SplitForBrowse(m_strOutputPath);
  ClFileDialog dialog(kBrowseExtension, start.fileName, kBrowseFlags, kBrowseFilter, m_hWnd);
  dialog.m_strInitialFolder = start.folder;
  dialog.m_strTitle = kBrowseTitle;
  // On cancel the path and the edit keep their text.
  if (dialog.DoModal() == IDOK) {
    m_strOutputPath = dialog.GetPathName();
    UpdateData(FALSE);
  }
  // Focus moves to the run button whatever the user chose.
  m_btnExecute.SetFocus();
}

void ClConditionDlg::OnCancelButton() { OnCancel(); }

// This is also reached from IDCANCEL, through the base OnCommand. Every cancel informs the user
// and ends with IDC_CANCEL.
void ClConditionDlg::OnCancel() {
  m_messages.Inform(m_hWnd, kCancelMessage);
  EndDialog(IDC_CANCEL);
}

BOOL ClConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_RUN:
      OnExecute();
      return TRUE;
    case IDC_BROWSE:
      OnBrowse();
      return TRUE;
    case IDC_CANCEL:
      OnCancelButton();
      return TRUE;
    case IDOK:
      // Enter where no control of ours handles it: never end with unchecked conditions.
      OnExecute();
      return TRUE;
    case IDC_OUTPUT_PATH:
      if (HIWORD(wParam) == EN_CHANGE) OnOutputPathChange();
      // The change notification still goes on to the base, which returns FALSE for it.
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
  // LimitEditedText builds the new text from the last accepted text and the edited one, together
  // with the caret position in characters.
  const LimitedEdit limited = LimitEditedText(m_strPathShown, text, kOutputPathMaxBytes);
  m_strPathShown = limited.text;
  m_edtOutputPath.SetWindowText(limited.text);  // comes back here as the dialog's own text
  // Restores the modify flag, which SetWindowText cleared, so that the text still counts as the
  // user's on later changes.
  m_edtOutputPath.SetModify(true);
  m_edtOutputPath.SetCaret(static_cast<int>(limited.caretChars));
}

// The radio buttons and any other window map to Other.
EnConditionControl ClConditionDlg::ControlOf(HWND hWnd) const {
  if (hWnd == m_edtStartMonth.GetSafeHwnd()) return EnConditionControl::StartMonth;
  if (hWnd == m_edtEndMonth.GetSafeHwnd()) return EnConditionControl::EndMonth;
  if (hWnd == m_edtOutputPath.GetSafeHwnd()) return EnConditionControl::OutputPath;
  if (hWnd == m_btnBrowse.GetSafeHwnd()) return EnConditionControl::Browse;
  if (hWnd == m_btnExecute.GetSafeHwnd()) return EnConditionControl::Execute;
  return EnConditionControl::Other;
}

BOOL ClConditionDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return ClDialog::PreTranslateMessage(pMsg);
  // GetKeyState is negative while the key is held down.
  const bool modifierHeld = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
  const EnConditionKey key = pMsg->wParam == VK_RETURN ? EnConditionKey::Enter
                             : pMsg->wParam == VK_F12  ? EnConditionKey::F12
                                                       : EnConditionKey::Other;
  // Every action other than PassOn returns TRUE below, so IsDialogMessage never sees the key and
  // the default button is not pressed.
  switch (DecideConditionKey(key, modifierHeld, ControlOf(pMsg->hwnd), m_btnBrowse.IsWindowEnabled() != FALSE)) {
    case EnKeyAction::PassOn:
      return ClDialog::PreTranslateMessage(pMsg);
    case EnKeyAction::PutBackEndMonth:
      PutFocusBack(m_edtEndMonth);
      break;
    case EnKeyAction::PutBackOutputPath:
      PutFocusBack(m_edtOutputPath);
      break;
    case EnKeyAction::FocusBrowse:
      m_btnBrowse.SetFocus();
      break;
    case EnKeyAction::FocusExecute:
      m_btnExecute.SetFocus();
      break;
    case EnKeyAction::Browse:
      OnBrowse();
      break;
    case EnKeyAction::Execute:
      OnExecute();
      break;
  }
  return TRUE;
}
