/*
 * Drives one export run. It connects to the accounting application, reads a host's handshake from
 * the command line and checks the program level. It then takes conditions from ClConditionDlg and
 * runs ClExportJob into a replacing output file under a progress dialog. Every unsuccessful exit
 * after the handshake sets m_nResult. ExitInstance re-enables the host window, disarms the crash
 * notice and posts that result with the function number.
 */
#include "app/ClExportApp.h"

#include <cstring>

#include "app/ClHostCrashNotice.h"
#include "app/ClWinMessageSink.h"
#include "app/ClWinFileOperations.h"
#include "app/Edition.h"
#include "app/HostCommandLine.h"
#include "app/ProgramLevel.h"
#include "app/RunLabels.h"
#include "app/SelectedDataSet.h"
#include "conditions/ClConditionDlg.h"
#include "conditions/PathOperations.h"
#include "conditions/AcceptedConditions.h"
#include "conditions/FiscalYear.h"
#include "export/ClExportJob.h"
#include "framework/ClWaitCursor.h"
#include "framework/FileSystem.h"
#include "framework/MessageBox.h"
#include "platform/ClAccConnect.h"
#include "platform/ClDataMgr.h"
#include "platform/ClSysUser.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "progress/ClProgressDlg.h"
#include "report/ClReplacingOutputFile.h"
#include "text/Decimal.h"

namespace {

constexpr char kCaption[] = "決算書";
constexpr char kFinishedMessage[] = "決算書情報の出力が終了しました。\n\nアプリケーションを終了します。";
constexpr char kFailedMessage[] = "XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";
constexpr int32_t kUseDataTypeSelected = 1;
constexpr UINT kStyleWarningOk = MB_OK | MB_ICONWARNING;  // 0x30
// The fixed-size name field may lack a terminating zero; strnlen keeps the read inside the array.
std::string CompanyName(const StDATAINFO& info) {
  return std::string(info.szCompanyName, strnlen(info.szCompanyName, sizeof(info.szCompanyName)));
}

// The program's folder, up to and including the last real separator of its path.
std::string ProgramFolder() { return GetFolderPart(winfs::GetModuleFilePath()); }

}  // namespace

ClExportApp::ClExportApp() : m_sFunctionNo(kDefaultFunctionNo) {}

ClExportApp::~ClExportApp() = default;

// The function number is seeded with the current value, so a handshake that never reaches it keeps
// kDefaultFunctionNo. The parser's return value is passed back unchanged, and Run treats 1 as
// launched by a host.
int ClExportApp::ParseHostCommandLine(const std::string& commandLine) {
  HostHandshake handshake;
  handshake.functionNo = m_sFunctionNo;
  const int complete = ::ParseHostCommandLine(commandLine, handshake);
  // Fields are kept as far as they were read, as the handshake defines.
  m_hHostWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handshake.hostWnd));
  m_nHostMsg = handshake.hostMsg;
  m_sFunctionNo = handshake.functionNo;
  m_strHostPath = handshake.hostPath;
  return complete;
}

int ClExportApp::CheckProgramLevel(BOOL show) {
  // Reads from the current folder, which Run has just set to the program folder. A missing file or
  // an empty value yields the broken level.
  const std::string file = BuildDefinitionFilePath(winfs::GetCurrentFolder(kCurrentFolderMaxChars));
  const bool exists = winfs::FileExists(file);
  std::string value;
  if (exists) {
    value = winfs::ReadProfileString(file, kProgramLevelSection, kProgramLevelKey, kProgramLevelDefault,
                                     kProgramLevelBufferChars);
  }
  const int level = DeriveProgramLevel(exists, value);
  const char* message = FindProgramLevelMessage(level);
  // Only a level without a message passes, giving 1. Every other level warns (when show is set)
  // and gives 0.
  if (message == nullptr) return 1;
  if (show) ClAccConnect::Inst()->DispMsg(m_hHostWnd, message, kCaption, kStyleWarningOk);
  return 0;
}

int ClExportApp::GetSelectedDataInfo(StDATAINFO* pInfo) { return ReadSelectedDataInfo(&m_pSetData, pInfo); }

int ClExportApp::GetShohizeiInfo(StSHOHIZEIINFO* pInfo, const char* pszDataID) {
  return ReadShohizeiInfo(pInfo, pszDataID);
}

BOOL ClExportApp::InitInstance() { return Run(); }

BOOL ClExportApp::Run() {
  ClAccConnect* link = ClAccConnect::Inst();
  link->m_pszTitle = kCaption;
  link->SetAppType(CurrentEdition().appType);
  link->SetUseDataType(kUseDataTypeSelected);
  // This exit comes before the handshake is read, so m_bHostLaunched is still 0 and no result is
  // posted.
  if (link->Initiate() != 0) return FALSE;

  // Only a complete handshake makes this a host run. The host window is disabled, becomes the
  // owner of the link's messages, and a crash notice is armed with kResultFailed.
  if (ParseHostCommandLine(m_strCmdLine) == 1) {
    m_bHostLaunched = 1;
    m_hostWindow.Attach(m_hHostWnd);
    m_pHostWnd = &m_hostWindow;
    m_pHostWnd->EnableWindow(FALSE);
    link->m_hOwnerWnd = m_hHostWnd;
    ClHostCrashNotice::Arm(m_hHostWnd, m_nHostMsg, m_sFunctionNo, kResultFailed);
  }

  const std::string programFolder = ProgramFolder();
  // Must precede CheckProgramLevel, which looks in the current folder.
  winfs::SetCurrentFolder(programFolder);

  if (!CheckProgramLevel(TRUE)) {
    m_nResult = kResultFailed;
    return FALSE;
  }

  const int32_t linked = link->ExpSysLink();
  if (linked != 0) {
    // ExpSysLink returning 1 is a user cancel; any other non-zero value is a failure.
    m_nResult = linked == 1 ? kResultCancelled : kResultFailed;
    return FALSE;
  }

  StDATAINFO dataInfo;
  // Zeroed so that fields stay zero if the read fails. That zero introduction month and
  // companies-act flag then make the dialog refuse the data.
  std::memset(&dataInfo, 0, sizeof(dataInfo));
  GetSelectedDataInfo(&dataInfo);
  StSHOHIZEIINFO taxInfo;
  std::memset(&taxInfo, 0, sizeof(taxInfo));
  GetShohizeiInfo(&taxInfo, dataInfo.szDataID);
  const FiscalYear fiscalYear = MakeFiscalYear(dataInfo.lStartDate, dataInfo.lEndDate);

  // The dialog is owned by the host window on a host run and has no owner otherwise.
  ClConditionDlg conditions(m_pHostWnd != nullptr ? m_pHostWnd->GetSafeHwnd() : nullptr);
  ClSysUser* pUser = ClDataMgr::Inst()->GetSysUserObject();
  if (pUser != nullptr) {
    pUser->GetCurUserID(conditions.m_szUserID);
    pUser->GetSelectedNo(conditions.m_szUserID, &conditions.m_lSelectNo1, &conditions.m_lSelectNo2);
  }
  conditions.m_bPastData = dataInfo.sIntroMonth == kIntroMonthPastResults ? 1 : 0;
  conditions.m_strHostPath.clear();
  // A non-empty host path makes the dialog lock the output path to it.
  if (m_bHostLaunched) conditions.m_strHostPath = m_strHostPath;
  conditions.m_lEndDate = dataInfo.lEndDate;
  conditions.m_lStartDate = dataInfo.lStartDate;
  conditions.m_sIntroMonth = dataInfo.sIntroMonth;
  conditions.m_strCompany = FormatCompanyLabel(CompanyName(dataInfo));
  conditions.m_strPeriod = FormatPeriodLabel(dataInfo.lStartDate, dataInfo.lEndDate);
  conditions.m_sCompanyAct = static_cast<int16_t>(dataInfo.cCompaniesAct);

  // Past-results data and unconverted data also end here, because the dialog closes itself with
  // kResultCancel in OnInitDialog.
  if (conditions.DoModal() == ClConditionDlg::kResultCancel) {
    m_nResult = kResultCancelled;
    return FALSE;
  }

  AcceptedConditions accepted;
  // The month texts were already checked by the dialog's OnExecute before it accepted.
  accepted.startMonth = static_cast<int16_t>(ParseDecimal(conditions.m_strStartMonth));
  accepted.endMonth = static_cast<int16_t>(ParseDecimal(conditions.m_strEndMonth));
  accepted.statement = conditions.m_sStatement;
  accepted.outputPath = conditions.m_strOutputPath;

  ClProgressDlg progress;
  progress.Create(ClProgressDlg::IDD, nullptr);
  if (m_pHostWnd != nullptr) progress.SetParent(m_pHostWnd->GetSafeHwnd());
  progress.ShowWindow(SW_SHOW);
  // The wait cursor lasts for the whole job and is restored before either final message box.
  ClWaitCursor waitCursor;
  progress.InitProgress();

  ExportInput input;
  input.data = &dataInfo;
  input.tax = &taxInfo;
  input.year = fiscalYear;
  input.accepted = accepted;
  input.functionNo = m_sFunctionNo;
  input.editionName = CurrentEdition().displayName;
  input.programFolder = programFolder;
  ClWinFileOperations fileOperations;
  ClReplacingOutputFile outputFile(fileOperations);
  ClWinMessageSink messages;
  messages.m_pProgress = &progress;
  ExportTargets targets;
  targets.file = &outputFile;
  targets.messages = &messages;
  // Messages raised during the job are owned by the progress window, so they stay above it.
  targets.messageOwner = progress.GetSafeHwnd();
  targets.progress = &progress;

  // The user's earlier file is replaced only by a whole report.
  if (outputFile.Finish(ClExportJob::Run(input, targets) != 0)) {
    // A host fixed this run's path: the user's own last path stays the one proposed next time.
    conditions.WriteSettings(accepted.startMonth, accepted.endMonth, accepted.statement,
                             m_bHostLaunched ? nullptr : accepted.outputPath.c_str());
    // Settings are saved only after a successful finish; the progress dialog closes before the
    // success message.
    progress.CloseProgress();
    waitCursor.Restore();
    ShowMessageBox(progress.GetSafeHwnd(), kFinishedMessage, kCaption, MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  // On failure the last progress state stays visible behind the warning, and the dialog closes
  // only afterwards.
  progress.ShowLatestProgress();
  ShowMessageBox(progress.GetSafeHwnd(), kFailedMessage, kCaption, kStyleWarningOk);
  progress.CloseProgress();
  waitCursor.Restore();
  m_nResult = kResultFailed;
  return FALSE;
}

int ClExportApp::ExitInstance() {
  ClAccConnect* link = ClAccConnect::Inst();
  // The link is logged out, terminated and released in that order on every exit, including runs
  // that never reached a host.
  link->LogOut();
  link->Terminate();
  link->Release();

  if (m_bHostLaunched == 1) {
    // The host gets focus and input back before it receives the result message.
    SetForegroundWindow(m_hHostWnd);
    EnableWindow(m_hHostWnd, TRUE);
    ClHostCrashNotice::Disarm();
    // The function number goes out sign-extended to the parameter's full width.
    PostMessageW(m_hHostWnd, m_nHostMsg, static_cast<WPARAM>(static_cast<intptr_t>(m_sFunctionNo)),
                 static_cast<LPARAM>(m_nResult));
  }
  return ClWinApp::ExitInstance();
}
