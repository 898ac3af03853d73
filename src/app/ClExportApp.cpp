#include "app/ClExportApp.h"

#include <cstdlib>
#include <cstring>

#include "app/ClHostCrashNotice.h"
#include "app/ClWinMessageSink.h"
#include "app/ClWinFileOperations.h"
#include "app/Edition.h"
#include "app/HostCommandLine.h"
#include "app/ProgramLevel.h"
#include "app/RunLabels.h"
#include "aggregate/ClAggregator.h"
#include "aggregate/NoteLines.h"
#include "app/SelectedDataSet.h"
#include "conditions/ClConditionDlg.h"
#include "conditions/PathOperations.h"
#include "conditions/PeriodConditions.h"
#include "framework/ClWaitCursor.h"
#include "framework/FileSystem.h"
#include "framework/MessageBox.h"
#include "platform/ClAccConnect.h"
#include "platform/ClDataMgr.h"
#include "platform/ClSysUser.h"
#include "platform/StDATAINFO.h"
#include "platform/StFINDINFO.h"
#include "platform/StSHOHIZEIINFO.h"
#include "progress/ClProgressDlg.h"
#include "report/ClReplacingOutputFile.h"
#include "report/ClReportWriter.h"
#include "text/Decimal.h"

namespace {

constexpr char kCaption[] = "決算書";
constexpr char kFinishedMessage[] = "決算書情報の出力が終了しました。\n\nアプリケーションを終了します。";
constexpr char kFailedMessage[] = "XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";
constexpr int32_t kUseDataTypeSelected = 1;
constexpr UINT kStyleWarningOk = MB_OK | MB_ICONWARNING;  // 0x30
// The report moves the second half of the main bar.
constexpr int16_t kReportProgressBase = 500;

// The display flags of the notes sections, read by the report.
signed char s_arrNoteDisp[kNoteDispCount];

std::string CompanyName(const StDATAINFO& info) {
  return std::string(info.szCompanyName, strnlen(info.szCompanyName, sizeof(info.szCompanyName)));
}

// The program's folder, up to and including the last real separator of its path.
std::string ProgramFolder() { return GetFolderPart(winfs::GetModuleFilePath()); }

}  // namespace

ClExportApp::ClExportApp() : m_sFunctionNo(kDefaultFunctionNo) {}

ClExportApp::~ClExportApp() {
  for (StACCOUNTSUM*& row : m_listAccountSum) {
    std::free(row);
    row = nullptr;
  }
}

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
  const std::string file = BuildDefinitionFilePath(winfs::GetCurrentFolder(kCurrentFolderMaxChars));
  const bool exists = winfs::FileExists(file);
  std::string value;
  if (exists) {
    value = winfs::ReadProfileString(file, kProgramLevelSection, kProgramLevelKey, kProgramLevelDefault,
                                     kProgramLevelBufferChars);
  }
  const int level = DeriveProgramLevel(exists, value);
  const char* message = FindProgramLevelMessage(level);
  if (message == nullptr) return 1;
  if (show) ClAccConnect::Inst()->DispMsg(m_hHostWnd, message, kCaption, kStyleWarningOk);
  return 0;
}

int ClExportApp::GetSelectedDataInfo(StDATAINFO* pInfo) { return ReadSelectedDataInfo(&m_pSetData, pInfo); }

int ClExportApp::GetShohizeiInfo(StSHOHIZEIINFO* pInfo, const char* pszDataID) {
  return ReadShohizeiInfo(pInfo, pszDataID);
}

void ClExportApp::BuildFindInfo(StFINDINFO* pFind, const StDATAINFO* pData, int16_t start, int16_t end) {
  ::BuildFindInfo(pFind, pData, start, end);
}

void ClExportApp::SetNoteLines(const std::string& text) {
  m_arrNoteLines = SplitNoteLines(text);
}

BOOL ClExportApp::InitInstance() { return Run(); }

BOOL ClExportApp::Run() {
  ClAccConnect* link = ClAccConnect::Inst();
  link->m_pszTitle = kCaption;
  link->SetAppType(CurrentEdition().appType);
  link->SetUseDataType(kUseDataTypeSelected);
  if (link->Initiate() != 0) return FALSE;

  if (ParseHostCommandLine(m_strCmdLine) == 1) {
    m_bHostLaunched = 1;
    m_hostWindow.Attach(m_hHostWnd);
    m_pHostWnd = &m_hostWindow;
    m_pHostWnd->EnableWindow(FALSE);
    link->m_hOwnerWnd = m_hHostWnd;
    ClHostCrashNotice::Arm(m_hHostWnd, m_nHostMsg, m_sFunctionNo, kResultFailed);
  }

  winfs::SetCurrentFolder(ProgramFolder());

  if (!CheckProgramLevel(TRUE)) {
    m_nResult = kResultFailed;
    return FALSE;
  }

  const int32_t linked = link->ExpSysLink();
  if (linked != 0) {
    m_nResult = linked == 1 ? kResultCancelled : kResultFailed;
    return FALSE;
  }

  StDATAINFO dataInfo;
  std::memset(&dataInfo, 0, sizeof(dataInfo));
  GetSelectedDataInfo(&dataInfo);
  StSHOHIZEIINFO taxInfo;
  std::memset(&taxInfo, 0, sizeof(taxInfo));
  GetShohizeiInfo(&taxInfo, dataInfo.szDataID);

  ClConditionDlg conditions(m_pHostWnd != nullptr ? m_pHostWnd->GetSafeHwnd() : nullptr);
  ClSysUser* pUser = ClDataMgr::Inst()->GetSysUserObject();
  if (pUser != nullptr) {
    pUser->GetCurUserID(conditions.m_szUserID);
    pUser->GetSelectedNo(conditions.m_szUserID, &conditions.m_lSelectNo1, &conditions.m_lSelectNo2);
  }
  conditions.m_bPastData = dataInfo.sIntroMonth == kIntroMonthPastResults ? 1 : 0;
  conditions.m_strHostPath.clear();
  if (m_bHostLaunched) conditions.m_strHostPath = m_strHostPath;
  conditions.m_lEndDate = dataInfo.lEndDate;
  conditions.m_lStartDate = dataInfo.lStartDate;
  conditions.m_sIntroMonth = dataInfo.sIntroMonth;
  conditions.m_strCompany = FormatCompanyLabel(CompanyName(dataInfo));
  conditions.m_strPeriod = FormatPeriodLabel(dataInfo.lStartDate, dataInfo.lEndDate);
  conditions.m_sCompanyAct = static_cast<int16_t>(dataInfo.cCompaniesAct);

  if (conditions.DoModal() == ClConditionDlg::kResultCancel) {
    m_nResult = kResultCancelled;
    return FALSE;
  }

  const int16_t startMonth = static_cast<int16_t>(ParseDecimal(conditions.m_strStartMonth));
  const int16_t endMonth = static_cast<int16_t>(ParseDecimal(conditions.m_strEndMonth));
  const std::string outputPath = conditions.m_strOutputPath;

  ClProgressDlg progress;
  StFINDINFO findInfo;
  std::memset(&findInfo, 0, sizeof(findInfo));
  progress.Create(ClProgressDlg::IDD, nullptr);
  if (m_pHostWnd != nullptr) progress.SetParent(m_pHostWnd->GetSafeHwnd());
  progress.ShowWindow(SW_SHOW);
  ClWaitCursor waitCursor;
  progress.InitProgress();

  ClAggregator aggregator;
  aggregator.m_pProgress = &progress;
  aggregator.m_pRows = &m_listAccountSum;
  ClWinMessageSink messages;
  messages.m_pProgress = &progress;
  ClWinFileOperations fileOperations;
  ClReplacingOutputFile outputFile(fileOperations);
  ClReportWriter report;
  report.m_pProgress = &progress;
  report.m_pRows = &m_listAccountSum;
  report.m_hOwnerWnd = progress.GetSafeHwnd();
  report.m_sStatement = conditions.m_sStatement;
  report.m_pFile = &outputFile;
  report.m_pMessages = &messages;
  report.m_strEditionName = CurrentEdition().displayName;

  BuildFindInfo(&findInfo, &dataInfo, startMonth, endMonth);
  const int taxFlag = taxInfo.cTaxFlag != 0 ? 1 : 0;
  // Statements from a partial aggregation would be wrong figures: a failed aggregation writes
  // nothing and ends the run as failed.
  const int aggregated = aggregator.Aggregate(taxFlag, &findInfo, &dataInfo);

  int written = 0;
  if (aggregated) {
    // Notes are read only when the saved settings say they were entered and are wanted.
    if (aggregator.IsInputMode() && aggregator.IsNoteOn()) {
      std::memset(s_arrNoteDisp, 0, sizeof(s_arrNoteDisp));
      aggregator.GetNoteDisp(s_arrNoteDisp);
      std::string noteText;
      aggregator.GetNoteText(noteText);
      SetNoteLines(noteText);
      report.m_pNoteLines = &m_arrNoteLines;
      report.m_pNoteDisp = s_arrNoteDisp;
      report.m_bNotes = 1;
    } else {
      report.m_bNotes = 0;
    }
    report.SetProgressBase(kReportProgressBase);
    // The user's earlier file is replaced only by a whole report.
    written = outputFile.Finish(report.WriteReport(outputPath.c_str(), m_sFunctionNo, &dataInfo) != 0) ? 1 : 0;
  }

  if (written) {
    // A host fixed this run's path: the user's own last path stays the one proposed next time.
    conditions.WriteSettings(startMonth, endMonth, conditions.m_sStatement,
                             m_bHostLaunched ? nullptr : outputPath.c_str());
    progress.CloseProgress();
    waitCursor.Restore();
    ShowMessageBox(progress.GetSafeHwnd(), kFinishedMessage, kCaption, MB_OK | MB_ICONINFORMATION);
    return TRUE;
  }
  progress.ShowLatestProgress();
  ShowMessageBox(progress.GetSafeHwnd(), kFailedMessage, kCaption, kStyleWarningOk);
  progress.CloseProgress();
  waitCursor.Restore();
  m_nResult = kResultFailed;
  return FALSE;
}

int ClExportApp::ExitInstance() {
  for (StACCOUNTSUM*& row : m_listAccountSum) {
    std::free(row);
    row = nullptr;
  }
  m_listAccountSum.clear();

  ClAccConnect* link = ClAccConnect::Inst();
  link->LogOut();
  link->Terminate();
  link->Release();

  if (m_bHostLaunched == 1) {
    SetForegroundWindow(m_hHostWnd);
    EnableWindow(m_hHostWnd, TRUE);
    ClHostCrashNotice::Disarm();
    // The function number goes out sign-extended to the parameter's full width.
    PostMessageW(m_hHostWnd, m_nHostMsg, static_cast<WPARAM>(static_cast<intptr_t>(m_sFunctionNo)),
                 static_cast<LPARAM>(m_nResult));
  }
  return ClWinApp::ExitInstance();
}
