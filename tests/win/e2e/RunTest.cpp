// End-to-end runs of the edition programs: started by a host (or by a user), driven through
// their windows, judged by the posted result, the message boxes and the stand-in's call trace.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

// The runs are made under a Japanese and a western locale; make sure the locale is what the
// run asked for, so that the western run really has a code page other than 932.
TEST(RunTest, LocaleIsTheOneAskedFor) {
  // LANG is read into a zeroed 64-byte buffer; if it is unset the buffer stays empty, so the run
  // counts as western and the active code page must then not be 932.
  char lang[64] = {};
  GetEnvironmentVariableA("LANG", lang, sizeof(lang));
  // rfind at position 0 is a prefix test: "ja_JP.UTF-8" matches, "en_US" does not.
  const bool japanese = std::string(lang).rfind("ja_JP", 0) == 0;
  EXPECT_EQ(japanese, GetACP() == 932) << lang << " gives code page " << GetACP();
}

TEST(RunTest, InitiateRefusedEndsSilentlyWithoutTellingTheHost) {
  json standin = Standin();
  standin["link"]["initiate"] = 3;
  ProgramRun run(L"initiate", standin);
  run.StartHosted();
  EXPECT_EQ(EnWaitOutcome::ExitedWithoutResult, run.session.WaitForResult(kDeadlineMs));
  EXPECT_FALSE(run.session.WasHostDisabled());
  EXPECT_FALSE(run.driver->FindMessageBox().has_value());
  const auto trace = run.Trace();
  // No ExpSysLink call in the trace shows the program stopped before linking, yet the disconnect
  // order below still holds.
  EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& l) { return CallOf(l) == "ExpSysLink"; }));
  ExpectDisconnected(trace);
  // The handshake was never read, so the link never got the host as its owner.
  EXPECT_EQ("LogOut ownerWnd=null", trace[trace.size() - 3]);
}

// One installation-level case: the definition file's text, if any, and the warning it must
// produce.
struct LevelCase {
  const char* name;
  std::optional<std::string> definition;  // none: no KivoraDef.ini at all
  std::wstring message;
};

TEST(RunTest, IncompatibleInstallationIsRefusedWithItsMessage) {
  const std::wstring broken = L"動作環境が不正です。\nKivoraが正しくインストールされているか確認してください。";
  const std::wstring hostOld =
      L"ご利用の連動コンポーネントは、インストールされているKivoraでは使用できません。\n"
      L"Kivoraの最新版を入手してインストールしてからご利用ください。";
  const std::wstring componentOld =
      L"ご利用の連動コンポーネントは、インストールされているKivoraでは使用できません。\n"
      L"連動コンポーネントの最新版を入手してインストールしてからご利用ください。";
  // Traced cases: a missing file or an empty value gives the broken-installation message, 0 or
  // non-numeric text gives the host-too-old message, and 2 gives the component-too-old message.
  const LevelCase cases[] = {
      {"missing", std::nullopt, broken},
      {"empty", std::string("[ProgramLevel]\r\nKV25=\r\n"), broken},
      {"zero", std::string("[ProgramLevel]\r\nKV25=0\r\n"), hostOld},
      {"text", std::string("[ProgramLevel]\r\nKV25=abc\r\n"), hostOld},
      {"two", std::string("[ProgramLevel]\r\nKV25=2\r\n"), componentOld},
  };
  for (const LevelCase& c : cases) {
    // Labels each failure with the case name, since all cases run in one test.
    SCOPED_TRACE(c.name);
    // The narrow case name is widened char by char, which is only right because every name here is
    // ASCII.
    ProgramRun run(L"level-" + std::wstring(c.name, c.name + strlen(c.name)), Standin());
    // The constructor already wrote a compatible KivoraDef.ini; deleting it makes the "missing"
    // case real and lets the other cases start from nothing.
    DeleteFileW((run.folder.Path() + L"\\KivoraDef.ini").c_str());
    if (c.definition) run.folder.WriteFile(L"KivoraDef.ini", *c.definition);
    run.StartHosted();
    const std::optional<StMessageBox> box = run.driver->WaitMessageBox(kDeadlineMs);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(c.message, box->text);
    EXPECT_EQ(EnIconKind::Warning, box->icon);
    // The warning must be owned by the host window, not float free.
    EXPECT_EQ(run.session.HostWindow(), box->owner);
    ASSERT_TRUE(run.driver->Answer(*box, IDOK, kDeadlineMs));
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(2, result->code);
    // Both checks together mean the host was disabled during the run and enabled again on exit.
    EXPECT_TRUE(run.session.WasHostDisabled());
    EXPECT_TRUE(run.session.IsHostEnabled());
    const auto trace = run.Trace();
    EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& l) { return CallOf(l) == "ExpSysLink"; }));
  }
}

// A definition without the ProgramLevel key, or with "01", must let the conditions dialog open;
// cancelling it then posts result code 1.
TEST(RunTest, DefinitionWithoutTheKeyIsCompatibleAndAFolderEndingInHyoFindsIt) {
  struct FolderCase {
    std::wstring name;
    std::string definition;
  };
  const FolderCase cases[] = {
      {L"nokey", "[Other]\r\nX=1\r\n"},
      {L"prog\u8868", "[ProgramLevel]\r\nKV25=01\r\n"},  // 表: second byte 0x5C in code page 932
  };
  // Each folder case gets its own ProgramRun, so the folders and processes do not share state.
  for (const FolderCase& c : cases) {
    ProgramRun run(c.name, Standin());
    run.folder.WriteFile(L"KivoraDef.ini", c.definition);
    run.StartHosted();
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    run.driver->Click(dialog, IDC_CANCEL);
    run.ExpectMessage(kCancelMessage, EnIconKind::Information);
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(1, result->code);
  }
}

// A program folder longer than 260 bytes of code page 932 (but well within the Windows path
// limit): the level is read from its own KivoraDef.ini, not from one in the Windows folder.
TEST(RunTest, DefinitionInAVeryLongProgramFolderIsTheOneRead) {
  // 80 and 60 kana of two bytes each in code page 932 already make 280 bytes, past MAX_PATH, while
  // in UTF-16 they are only 141 characters.
  const std::wstring name = std::wstring(80, L'\u3042') + L"\\" + std::wstring(60, L'\u3044');  // あ…\い…
  ProgramRun run(name, Standin());
  const std::wstring& folder = run.folder.Path();
  // With a null output buffer, WideCharToMultiByte returns the byte count the conversion needs.
  const int cp932Bytes = WideCharToMultiByte(932, 0, folder.c_str(), static_cast<int>(folder.size()), nullptr, 0,
                                             nullptr, nullptr);
  ASSERT_GT(cp932Bytes, MAX_PATH) << "not longer than 260 bytes in code page 932";
  ASSERT_LT(run.folder.ProgramPath().size(), static_cast<std::size_t>(MAX_PATH)) << "beyond the Windows path limit";
  // KV25=0 gives the host-too-old warning only if this folder's own definition is the one read,
  // which is what the message check proves.
  run.folder.WriteFile(L"KivoraDef.ini", "[ProgramLevel]\r\nKV25=0\r\n");
  run.StartHosted();
  run.ExpectMessage(L"ご利用の連動コンポーネントは、インストールされているKivoraでは使用できません。\n"
                    L"Kivoraの最新版を入手してインストールしてからご利用ください。",
                    EnIconKind::Warning);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
}

TEST(RunTest, LinkRefusalsEndWithoutAMessage) {
  const std::pair<int, int> cases[] = {{1, 1}, {5, 2}};
  for (const auto& [answer, expected] : cases) {
    json standin = Standin();
    standin["link"]["expSysLink"] = answer;
    ProgramRun run(L"link" + std::to_wstring(answer), standin);
    run.StartHosted();
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(expected, result->code);
    // Neither refusal may show a message box.
    EXPECT_FALSE(run.driver->FindMessageBox().has_value());
    EXPECT_TRUE(run.session.IsHostEnabled());
    ExpectDisconnected(run.Trace());
  }
}

// Each of the three ways to leave the conditions dialog must lead to the same cancel notice and
// result code 1.
TEST(RunTest, CancelByButtonEscAndCloseBoxShowsTheNotice) {
  enum class Way { Button, Escape, CloseBox };
  for (Way way : {Way::Button, Way::Escape, Way::CloseBox}) {
    ProgramRun run(L"cancel" + std::to_wstring(static_cast<int>(way)), Standin());
    run.StartHosted();
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    switch (way) {
      case Way::Button:
        run.driver->Click(dialog, IDC_CANCEL);
        break;
      case Way::Escape:
        run.driver->PostKey(dialog, VK_ESCAPE);
        break;
      case Way::CloseBox:
        // Posted straight to the dialog, as a click on the title bar's close box would send it.
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
    run.ExpectMessage(kCancelMessage, EnIconKind::Information);
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(1, result->code);
    // The function number StartHosted sends by default must come back unchanged in the result.
    EXPECT_EQ(3, result->function);
    // No progress dialog was shown.
    EXPECT_EQ(nullptr, run.driver->FindTopWindow(L"集計中", kDialogClass));
  }
}

struct RefusalCase {
  const char* name;
  int introMonth;
  bool companiesAct;
  int selectNo2;
  std::wstring message;
};

// Each case edits the selected data set, and the program must show one warning and post result
// code 1.
TEST(RunTest, UnsuitableDataSetsAreRefused) {
  const RefusalCase cases[] = {
      {"past", 99, true, 12, kPastDataMessage},
      {"past-and-old", 99, false, 12, kPastDataMessage},  // only the first refusal is shown
      {"not-companies-act", 0, false, 12, kCompaniesActMessage},
      {"no-match", 0, true, 99, kCompaniesActMessage},  // an all-zero record
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    json standin = Standin();
    // Index 1 is data set 12, the one selectNo2 selects unless a case changes it.
    standin["dataSets"][1]["introMonth"] = c.introMonth;
    standin["dataSets"][1]["companiesAct"] = c.companiesAct;
    standin["users"][0]["selectNo2"] = c.selectNo2;
    ProgramRun run(L"refuse-" + std::wstring(c.name, c.name + strlen(c.name)), standin);
    run.StartHosted();
    run.ExpectMessage(c.message, EnIconKind::Warning);
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(1, result->code);
    EXPECT_FALSE(run.driver->FindMessageBox().has_value()) << "only one message";
  }
}

TEST(RunTest, AcceptedRunWhoseFileCannotBeWrittenEndsWithTheFailureMessage) {
  ProgramRun run(L"accepted", Standin());
  // A folder where the report file should be: every check passes, the file cannot be made.
  const std::wstring blocked = run.folder.Path() + L"\\blocked.xml";
  // A directory at the output path lets every check pass but makes the report file impossible to
  // create.
  ASSERT_TRUE(CreateDirectoryW(blocked.c_str(), nullptr));
  run.StartHosted(7, blocked);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(std::wstring(L" 株式会社サンプル製作所"), run.driver->GetText(dialog, IDC_OFFICE_NAME).value_or(L"?"));
  EXPECT_EQ(std::wstring(L" 2024/04/01～2025/03/31"), run.driver->GetText(dialog, IDC_PERIOD_TEXT).value_or(L"?"));
  // The month range follows the data set's fiscal period of 20240401 to 20250331: from month 4 to
  // month 3.
  EXPECT_EQ(std::wstring(L"4"), run.driver->GetText(dialog, IDC_FROM_MONTH).value_or(L"?"));
  EXPECT_EQ(std::wstring(L"3"), run.driver->GetText(dialog, IDC_TO_MONTH).value_or(L"?"));
  EXPECT_TRUE(run.driver->IsChecked(dialog, IDC_EQUITY_SHAREHOLDERS));
  // The host's path is shown fixed.
  EXPECT_EQ(blocked, run.driver->GetText(dialog, IDC_OUTPUT_PATH).value_or(L"?"));
  EXPECT_FALSE(run.driver->IsEnabled(dialog, IDC_OUTPUT_PATH));
  EXPECT_FALSE(run.driver->IsEnabled(dialog, IDC_BROWSE));
  EXPECT_EQ(std::wstring(L"出力先"), run.driver->GetText(dialog, IDC_OUTPUT_GROUP).value_or(L"?"));
  // In a hosted run the conditions dialog is owned by the host window.
  EXPECT_EQ(run.session.HostWindow(), GetWindow(dialog, GW_OWNER));

  run.driver->Click(dialog, IDC_RUN);
  const std::optional<StMessageBox> box = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(kFailedMessage, box->text);
  EXPECT_EQ(EnIconKind::Warning, box->icon);
  // Owned by the progress dialog, which is still on screen.
  const HWND progress = run.driver->FindTopWindow(L"集計中", kDialogClass);
  ASSERT_NE(nullptr, progress);
  // The failure warning appears while the progress dialog is still up, so that dialog owns it.
  EXPECT_EQ(progress, box->owner);
  ASSERT_TRUE(run.driver->Answer(*box, IDOK, kDeadlineMs));
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  // A write failure posts code 2 and echoes function 7, the number the run was started with.
  EXPECT_EQ(2, result->code);
  EXPECT_EQ(7, result->function);
  EXPECT_TRUE(run.session.WasHostDisabled());
  EXPECT_TRUE(run.session.IsHostEnabled());
  const auto trace = run.Trace();
  ExpectDisconnected(trace);
  EXPECT_TRUE(TraceHas(trace, "LogOut ownerWnd=nonzero")) << "the host window owns the link's windows";
}

TEST(RunTest, UserStartedRunPostsNothingAndProposesAnEditablePath) {
  ProgramRun run(L"user", Standin());
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // With no host, the conditions dialog has no owner and the output path can be edited.
  EXPECT_EQ(nullptr, GetWindow(dialog, GW_OWNER));
  EXPECT_TRUE(run.driver->IsEnabled(dialog, IDC_OUTPUT_PATH));
  EXPECT_TRUE(run.driver->IsEnabled(dialog, IDC_BROWSE));
  // No application folder: the temporary folder, ending in a separator, and "*.xml".
  const std::wstring path = run.driver->GetText(dialog, IDC_OUTPUT_PATH).value_or(L"");
  // The size check keeps substr from throwing on a short path.
  ASSERT_GE(path.size(), 6u);
  EXPECT_EQ(L"\\*.xml", path.substr(path.size() - 6));
  EXPECT_EQ(std::wstring(L"出力先(&O)"), run.driver->GetText(dialog, IDC_OUTPUT_GROUP).value_or(L"?"));
  run.driver->Click(dialog, IDC_CANCEL);
  run.ExpectMessage(kCancelMessage, EnIconKind::Information);
  // A user-started run ends without posting any result and never disables the host.
  EXPECT_EQ(EnWaitOutcome::ExitedWithoutResult, run.session.WaitForResult(kDeadlineMs));
  EXPECT_EQ(0, run.session.ResultCount());
  EXPECT_FALSE(run.session.WasHostDisabled());
}

// The command line carries only "hwnd,msg", two of the handshake's four fields, so the program
// must treat the run as started by a user.
TEST(RunTest, IncompleteHandshakeCountsAsUserStarted) {
  ProgramRun run(L"twofields", Standin());
  ASSERT_TRUE(run.session.Launch(run.folder.ProgramPath(),
                                 std::to_wstring(reinterpret_cast<uintptr_t>(run.session.HostWindow())) + L"," +
                                     std::to_wstring(run.session.Message()),
                                 run.folder.Path()));
  // StartHosted is bypassed here, so the driver has to be attached to the new process by hand.
  run.driver.emplace(run.session.ProcessId());
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_CANCEL);
  run.ExpectMessage(kCancelMessage, EnIconKind::Information);
  EXPECT_EQ(EnWaitOutcome::ExitedWithoutResult, run.session.WaitForResult(kDeadlineMs));
  EXPECT_FALSE(run.session.WasHostDisabled());
}

TEST(RunTest, FunctionNumberIsPostedSignExtendedAsItsLow16Bits) {
  // Traced: -5 has low 16 bits 0xFFFB, which sign-extends back to -5; 70000 has low bits 4464,
  // below 0x8000, so it stays 4464.
  const std::pair<int, WPARAM> cases[] = {{-5, static_cast<WPARAM>(-5)}, {70000, 70000 - 65536}};
  for (const auto& [function, posted] : cases) {
    ProgramRun run(L"function" + std::to_wstring(function), Standin());
    run.StartHosted(function);
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    run.driver->Click(dialog, IDC_CANCEL);
    run.ExpectMessage(kCancelMessage, EnIconKind::Information);
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(posted, result->rawFunction);
    EXPECT_EQ(1, result->code);
  }
}

// expSysLink 1 ends the run right after connecting, so the trace holds just the connect calls;
// each edition must open with its own application type.
TEST(RunTest, EachEditionConnectsWithItsApplicationType) {
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"BelTri18ToKv25.exe", "SetAppType 3"},
      {L"BelBas18ToKv25.exe", "SetAppType 0"},
      {L"BelHol18ToKv25.exe", "SetAppType 4"},
  };
  for (const auto& [program, appType] : cases) {
    json standin = Standin();
    standin["link"]["expSysLink"] = 1;  // end right after connecting
    ProgramRun run(std::wstring(L"edition-") + program, standin, program);
    run.StartHosted();
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    const auto trace = run.Trace();
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(appType, trace[0]);
    // After the application type come the data type and the initiate call, in this order, with no
    // owner window at that point.
    EXPECT_EQ("SetUseDataType 1", trace[1]);
    EXPECT_EQ(u8"Initiate title=決算書 ownerWnd=null", trace[2]);
  }
}

}  // namespace
