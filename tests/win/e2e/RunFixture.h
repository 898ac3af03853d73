#pragma once
// What every end-to-end run needs: a program folder with the stand-in data, a host session and
// a window driver, and the texts and control ids of the program's windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ClDebugOutputReader.h"
#include "ClHostSession.h"
#include "ClProgramFolder.h"
#include "ClWindowDriver.h"
#include "resource.h"

using nlohmann::json;

constexpr DWORD kDeadlineMs = 60000;
constexpr wchar_t kFirstEdition[] = L"BelTri18ToKv25.exe";
constexpr wchar_t kConditionsCaption[] = L"決算書 - 集計条件";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kProgressCaption[] = L"集計中";

inline const std::wstring kFinishedMessage = L"決算書情報の出力が終了しました。\n\nアプリケーションを終了します。";
inline const std::wstring kFailedMessage = L"XMLファイルの出力に失敗しました。\n\nアプリケーションを終了します。";
inline const std::wstring kCancelMessage = L"｢決算書｣の集計を中止します。";
inline const std::wstring kPastDataMessage = L"過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
inline const std::wstring kCompaniesActMessage =
    L"選択された会計データは会社法(H18.5施行)に対応していないため、\n連携の対象として使用できません。\n"
    L"(ベルカノを起動し、[事業所・消費税情報設定]にて会社法対応データへ   \n変換することで、連携ができます。)\n\n"
    L"アプリケーションを終了します。";

// A file the build copied beside the tests (the sample data and the expected reports).
inline std::string SampleFile(const std::wstring& name) {
  return ClProgramFolder::ReadPath(ClProgramFolder::BinFolder() + L"\\sample\\" + name);
}

inline json DataSet(int number, const char* id, const char* company) {
  return {{"id", id},
          {"number", number},
          {"company", company},
          {"fiscalStart", 20240401},
          {"fiscalEnd", 20250331},
          {"closingDay", 31},
          {"costOfGoodsManufactured", true},
          {"interimClosing", false},
          {"introMonth", 0},
          {"companiesAct", true},
          {"consumptionTax", {{"readable", true}, {"flag", false}}},
          {"accounts", json::array()}};
}

// A running accounting application with two data sets; the user has selected number 12.
inline json Standin() {
  return {{"packageName", "Kivora"},
          {"link", {{"initiate", 0}, {"expSysLink", 0}}},
          {"folders", {{"output", ""}, {"settings", ""}}},
          {"currentUser", "u1"},
          {"users", json::array({{{"id", "u1"}, {"selectNo1", 0}, {"selectNo2", 12}}})},
          {"trace", "trace.txt"},
          {"dataSets", json::array({DataSet(11, "D011", u8"他社データ"),
                                    DataSet(12, "D012", u8"株式会社サンプル製作所")})}};
}

// One run of an edition program in a folder of its own.
class ProgramRun {
public:
  ProgramRun(const std::wstring& name, const json& standin, const std::wstring& program = kFirstEdition)
      : folder(name, program) {
    folder.WriteFile(L"standin.json", standin.dump());
    folder.WriteCompatibleDefinition();
  }

  // Started by the host with the handshake "hwnd,msg,function,path".
  void StartHosted(int function = 3, const std::optional<std::wstring>& path = std::nullopt) {
    ASSERT_TRUE(session.Launch(folder.ProgramPath(), session.Handshake(function, path), folder.Path()))
        << session.LastError();
    driver.emplace(session.ProcessId());
  }

  // Started by a user: an empty command line.
  void StartByUser() {
    ASSERT_TRUE(session.Launch(folder.ProgramPath(), L"", folder.Path())) << session.LastError();
    driver.emplace(session.ProcessId());
  }

  HWND WaitConditions() { return driver->WaitTopWindow(kConditionsCaption, kDialogClass, kDeadlineMs); }

  // Waits for the next message box, checks its text and icon, and presses OK.
  void ExpectMessage(const std::wstring& text, EnIconKind icon) {
    const std::optional<StMessageBox> box = driver->WaitMessageBox(kDeadlineMs);
    ASSERT_TRUE(box.has_value()) << "no message box came";
    EXPECT_EQ(text, box->text);
    EXPECT_EQ(icon, box->icon);
    EXPECT_TRUE(box->HasButton(IDOK));
    ASSERT_TRUE(driver->Answer(*box, IDOK, kDeadlineMs));
  }

  // Started by the host with its output path; the proposed conditions are executed and the
  // finish message answered. The run must post result 0 and end.
  void ExportAsProposed(const std::wstring& output) {
    StartHosted(3, output);
    const HWND dialog = WaitConditions();
    ASSERT_NE(nullptr, dialog);
    driver->Click(dialog, IDC_RUN);
    ExpectMessage(kFinishedMessage, EnIconKind::Information);
    const std::optional<StHostResult> result = Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(0, result->code);
  }

  // The posted result; the program must end with it.
  std::optional<StHostResult> Finish() {
    const EnWaitOutcome outcome = session.WaitForResult(kDeadlineMs);
    EXPECT_NE(EnWaitOutcome::Timeout, outcome);
    EXPECT_TRUE(session.WaitForExit(kDeadlineMs));
    return session.Result();
  }

  std::vector<std::string> Trace() const { return folder.TraceLines(); }

  // Reads Windows' debug output as a viewer does, from before the program starts.
  void ReadDebugOutput() {
    debugOutput.emplace();
    ASSERT_TRUE(debugOutput->IsReading())
        << "another viewer holds the debug output: error " << debugOutput->LastError();
  }
  // The lines the program wrote to the debug output (its run's trace), every one of them once
  // it has ended.
  std::vector<std::wstring> DebugOutputLines() {
    EXPECT_TRUE(debugOutput->CatchUp(kDeadlineMs)) << "the debug output reader did not catch up";
    return debugOutput->LinesOf(session.ProcessId());
  }

  ClProgramFolder folder;
  ClHostSession session;
  std::optional<ClWindowDriver> driver;
  std::optional<ClDebugOutputReader> debugOutput;
};

inline bool TraceHas(const std::vector<std::string>& trace, const std::string& line) {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
}

// The exit disconnects in the order log-out, terminate, release, whatever happened before.
// The trace's first word names the call.
inline std::string CallOf(const std::string& line) { return line.substr(0, line.find(' ')); }

inline void ExpectDisconnected(const std::vector<std::string>& trace) {
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ("LogOut", CallOf(trace[trace.size() - 3]));
  EXPECT_EQ("Terminate", CallOf(trace[trace.size() - 2]));
  EXPECT_EQ("Release", CallOf(trace[trace.size() - 1]));
}

