#include "app/ClExportApp.h"

#include <cstring>
#include <optional>

#include "app/ClHostCrashNotice.h"
#include "app/ClLibrarySession.h"
#include "app/ClWinMessageBox.h"
#include "app/ClWinFileOperations.h"
#include "run/ClLibraryMessageBox.h"
#include "run/ConditionDlgSetup.h"
#include "run/CurrentUser.h"
#include "app/Edition.h"
#include "run/HostCommandLine.h"
#include "run/ProgramLevel.h"
#include "run/RunConsent.h"
#include "run/SelectedDataSet.h"
#include "conditions/AcceptedConditions.h"
#include "dialogs/ClConditionDlg.h"
#include "conditions/ClSettingsFile.h"
#include "app/ClWinFileSystem.h"
#include "conditions/FiscalYear.h"
#include "conditions/PathOperations.h"
#include "conditions/RememberedConditions.h"
#include "export/ClExportJob.h"
#include "framework/ClDisabledWindow.h"
#include "framework/ClWaitCursor.h"
#include "framework/FileSystem.h"
#include "framework/MessageLoop.h"
#include "platform/ClFileMgr.h"
#include "platform/StDATAINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "dialogs/ClProgressDlg.h"
#include "report/ClReplacingOutputFile.h"
#include "report/SupportText.h"
#include "trace/ClRunTrace.h"

namespace {

constexpr char kFinishedMessage[] = "決算書情報の出力が終了しました。\n\nアプリケーションを終了します。";
constexpr char kFailedMessage[] = "XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";

// The path proposed when this user and data set have none saved.
std::string DefaultOutputPath() {
  return BuildDefaultOutputPath(ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Output),
                                winfs::GetTempFolder());
}

// The program's folder, up to and including the last real separator of its path; empty when
// code page 932 cannot name it exactly.
std::string ProgramFolder() { return GetFolderPart(winfs::GetModuleFilePath()); }

}  // namespace

ClExportApp::ClExportApp() : m_sFunctionNo(kDefaultFunctionNo) {}

ClExportApp::~ClExportApp() = default;

int ClExportApp::ParseHostCommandLine(const std::string& commandLine) {
  HostHandshake handshake;
  handshake.functionNo = m_sFunctionNo;
  const bool complete = ::ParseHostCommandLine(commandLine, handshake);
  // Fields are kept as far as they were read, as the handshake defines.
  m_hHostWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(handshake.hostWnd));
  m_nHostMsg = handshake.hostMsg;
  m_sFunctionNo = handshake.functionNo;
  m_strHostPath = handshake.hostPath;
  // The handshake's own answer: 1 for a complete handshake, 0 for none.
  return complete ? 1 : 0;
}

bool ClExportApp::CheckProgramLevel() {
  const std::string file = BuildDefinitionFilePath(winfs::GetCurrentFolder(kCurrentFolderMaxChars));
  const bool exists = winfs::FileExists(file);
  std::string value;
  if (exists) {
    value = winfs::ReadProfileString(file, kProgramLevelSection, kProgramLevelKey, kProgramLevelDefault,
                                     kProgramLevelBufferChars);
  }
  const int level = DeriveProgramLevel(exists, value);
  const std::optional<std::string> message = FindProgramLevelMessage(level);
  if (!message) return true;
  ClRunTrace::Failure(EnTraceStep::kDefinitionFileRefused, TraceCause::None(), file);
  ClLibraryMessageBox().Warn(m_hHostWnd, *message);
  return false;
}

bool ClExportApp::GetSelectedDataInfo(StDATAINFO* pInfo) { return ReadSelectedDataInfo(&m_pSetData, pInfo); }

bool ClExportApp::GetShohizeiInfo(StSHOHIZEIINFO* pInfo, const char* pszDataID) {
  return ReadShohizeiInfo(pInfo, pszDataID);
}

// The framework's hook keeps the framework's boolean; the run answers its own.
BOOL ClExportApp::InitInstance() { return Run() ? TRUE : FALSE; }

// Every handle of the run has an owner here, and they end in the order a host expects: the
// progress dialog with its window first, then the library session, then the host's window
// comes back and the crash notice is disarmed; ExitInstance posts the result last.
bool ClExportApp::Run() {
  std::optional<ClHostCrashNotice::Arming> crashNotice;
  std::optional<ClDisabledWindow> hostWindowDisabled;
  ClLibrarySession session(kMessageCaption, CurrentEdition().appType);
  // Not connected: the handshake is not read yet, so no host is told, and the result stays 0;
  // the trace's line before the last says why the run ended.
  if (!session.IsConnected()) return false;

  // Whether a host started the run is decided here, once; the rest of the run is told.
  const bool hostLaunched = ParseHostCommandLine(m_strCmdLine) == 1;
  m_bHostLaunched = hostLaunched ? TRUE : FALSE;
  if (hostLaunched) {
    m_hostWindow.Attach(m_hHostWnd);
    m_pHostWnd = &m_hostWindow;
    hostWindowDisabled.emplace(m_hHostWnd);
    session.SetOwnerWindow(m_hHostWnd);
    crashNotice.emplace(m_hHostWnd, m_nHostMsg, m_sFunctionNo, kResultFailed);
  }
  // The run's windows stand on the host's window when a host waits for them, else on none.
  const HWND hostParent = hostLaunched ? m_pHostWnd->GetSafeHwnd() : nullptr;

  const std::string programFolder = ProgramFolder();
  // Without a folder of its own that it can make current and name its files in (one code page
  // 932 cannot name exactly, or one too long for the current folder and the profile functions,
  // which take no extended-length prefix), the program would read another folder's definition
  // file: the environment is broken, as when that file is missing.
  if (!IsProgramFolderUsable(programFolder) || !winfs::SetCurrentFolder(programFolder)) {
    ClRunTrace::Failure(EnTraceStep::kProgramFolderUnusable, TraceCause::None(), programFolder);
    ClLibraryMessageBox().Warn(m_hHostWnd, *FindProgramLevelMessage(kProgramLevelBroken));
    m_nResult = kResultFailed;
    return false;
  }

  if (!CheckProgramLevel()) {
    m_nResult = kResultFailed;
    return false;
  }

  const int32_t linked = session.Link();
  if (linked != 0) {
    m_nResult = linked == 1 ? kResultCancelled : kResultFailed;
    return false;
  }

  StDATAINFO dataInfo;
  std::memset(&dataInfo, 0, sizeof(dataInfo));
  // Not examined: a data set that is not found leaves the record zero, which the conditions
  // dialog refuses.
  static_cast<void>(GetSelectedDataInfo(&dataInfo));
  StSHOHIZEIINFO taxInfo;
  std::memset(&taxInfo, 0, sizeof(taxInfo));
  // Not examined: settings that cannot be read leave the record zero, amounts without tax.
  static_cast<void>(GetShohizeiInfo(&taxInfo, dataInfo.szDataID));
  const FiscalYear fiscalYear = GetFiscalMonths(dataInfo.lStartDate, dataInfo.lEndDate);

  ClWinFileSystem fileSystem;
  ClSettingsFile settingsFile(fileSystem, ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FolderType_Settings),
                              CurrentEdition().settingsFileName);
  const CurrentUser user = ReadCurrentUser();
  const std::string settingsKey = BuildSettingsKey(user.userId, user.selectNo1, user.selectNo2);
  const std::optional<AcceptedConditions> savedSettings = settingsFile.Read(settingsKey);
  ClWinMessageBox messages;
  ClConditionDlg conditions(
      hostParent,
      MakeConditionDlgInput(dataInfo, fiscalYear, hostLaunched ? m_strHostPath : std::string(),
                            ProposeConditions(savedSettings, fiscalYear, DefaultOutputPath())),
      fileSystem, messages);
  if (!IsConsentToExport(conditions.DoModal())) {
    m_nResult = kResultCancelled;
    return false;
  }

  ClProgressDlg progress;
  progress.Create(ClProgressDlg::IDD, nullptr);
  if (hostLaunched) progress.SetParent(hostParent);
  progress.ShowWindow(SW_SHOW);
  ClWaitCursor waitCursor;
  progress.InitProgress();

  // Everything the export is made from, gathered once and handed down.
  ExportInput input;
  input.data = &dataInfo;
  input.tax = &taxInfo;
  input.year = fiscalYear;
  input.accepted = conditions.Accepted();
  input.functionNo = m_sFunctionNo;
  input.editionName = CurrentEdition().displayName;
  input.support = ReadSupportText(programFolder, &messages, progress.GetSafeHwnd());
  ClWinFileOperations fileOperations;
  ClReplacingOutputFile outputFile(fileOperations);
  ExportTargets targets;
  targets.file = &outputFile;
  targets.messages = &messages;
  targets.messageOwner = progress.GetSafeHwnd();
  targets.progress = &progress;

  // The months go down as the dialog's check placed them; nothing below works them out again.
  const bool whole = ClExportJob::Run(input, conditions.Places(), targets);
  // A quit that came during the export (a shutdown, another program closing this one) is no
  // consent to replace the user's file: the run ends as a failure with the target as it was.
  const bool quit = IsQuitPending();
  // The user's earlier file is replaced only by a whole report.
  if (outputFile.Finish(whole && !quit)) {
    // Not examined: the report is written whether or not the conditions could be remembered;
    // a failed write is traced.
    static_cast<void>(
        settingsFile.Write(settingsKey, SettingsToRemember(input.accepted, hostLaunched, savedSettings)));
    progress.CloseProgress();
    waitCursor.Restore();
    messages.Inform(progress.GetSafeHwnd(), kFinishedMessage);
    return true;
  }
  progress.ShowLatestProgress();
  // A message box would end at once on the quit; the program is ending anyway.
  if (!quit) messages.Warn(progress.GetSafeHwnd(), kFailedMessage);
  progress.CloseProgress();
  waitCursor.Restore();
  m_nResult = kResultFailed;
  return false;
}

int ClExportApp::ExitInstance() {
  // Every way a run ends comes here, refusals and cancels included: the trace's last line.
  ClRunTrace::RunEnded(m_nResult);
  if (m_bHostLaunched) {
    // The function number goes out sign-extended to the parameter's full width.
    PostMessageW(m_hHostWnd, m_nHostMsg, static_cast<WPARAM>(static_cast<intptr_t>(m_sFunctionNo)),
                 static_cast<LPARAM>(m_nResult));
  }
  return ClWinApp::ExitInstance();
}
