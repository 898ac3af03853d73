// The bundled sample company through the real program: the whole file, the warning for a
// misclassified asset, and a library failure in the middle of the aggregation.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "RunFixture.h"

namespace {

// The total progress position at the moment the library failure stops the aggregation: each of the
// three ranges counts both of its ends, so 0-100 gives 101 steps, 100-300 gives 201 and 300-400
// gives 101, which makes 403.
constexpr DWORD_PTR kStepsBeforeTheWalk = 101 + 201 + 101;

// Starts the first edition with the sample data as a host would, accepts the proposed months.
void StartAndExecute(ProgramRun& run, const std::wstring& output) {
  // The 3 is handed to the host start as it stands, together with the output path, so the file
  // lands where the test later reads it.
  run.StartHosted(3, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // The months the dialog proposes are left untouched, and clicking IDC_RUN runs with them.
  run.driver->Click(dialog, IDC_RUN);
}

TEST(SampleRunTest, SampleCompanyExportsTheExpectedFile) {
  // An empty text means the sample file could not be read, so the test stops before json::parse is
  // given nothing.
  const std::string standin = SampleFile(L"standin.json");
  ASSERT_FALSE(standin.empty());
  ProgramRun run(L"sample", json::parse(standin));
  const std::wstring output = run.folder.Path() + L"\\sample.xml";
  StartAndExecute(run, output);
  // The finished message has to arrive with the information icon before the run is ended.
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  // Across these tests, 0 is a finished export, 1 a cancelled run and 2 a failed one.
  EXPECT_EQ(0, result->code);
  const std::string expected = SampleFile(L"expected_D012.xml");
  ASSERT_FALSE(expected.empty());
  // The written file is compared byte for byte with the stored expected file, line ends included.
  EXPECT_EQ(expected, run.folder.ReadFile(L"sample.xml"));
}

TEST(SampleRunTest, DataSetWithoutNotesWritesNoListOfNotes) {
  json standin = json::parse(SampleFile(L"standin.json"));
  standin["users"][0]["selectNo2"] = 13;  // the second data set, whose settings ask for no notes
  ProgramRun run(L"sample-nonotes", standin);
  StartAndExecute(run, run.folder.Path() + L"\\out.xml");
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  const std::string document = run.folder.ReadFile(L"out.xml");
  // The statement that closes the document is still written, so the missing parts below were left
  // out rather than cut off.
  EXPECT_NE(std::string::npos, document.find("</StatementChangesNetAssets>"));
  EXPECT_EQ(std::string::npos, document.find("ListNotesNonConsolidated"));
  EXPECT_EQ(std::string::npos, document.find("ScheduleCostGoodsManufactured")) << "it keeps no schedule";
  EXPECT_NE(std::string::npos, document.find("<Cos>F1</Cos>"));
}

TEST(SampleRunTest, MisclassifiedAssetIsReportedOnceAndListedInEverySubsection) {
  const std::string standin = SampleFile(L"misclassified.json");
  ASSERT_FALSE(standin.empty());
  ProgramRun run(L"misclassified", json::parse(standin));
  StartAndExecute(run, run.folder.Path() + L"\\out.xml");

  // The warning comes before the finished message, and the run goes on only after it is answered.
  const std::optional<StMessageBox> warning = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(warning.has_value());
  // The whole text is compared, including its CRLF line breaks and tabs, so a change in wording or
  // layout fails here.
  EXPECT_EQ(std::wstring(L"以下の科目は、正しい分類に出力することができません。\r\n科目性格を見直す必要があります。\r\n\r\n"
                         L"科目コード\t： 239\r\n正式名称\t： 未分類固定資産\r\n\r\nベルカノの勘定科目設定画面にて、科目性格を\r\n"
                         L" [有形固定資産] [無形固定資産] [投資その他の資産]\r\nのいずれかに設定し、もう一度処理を行ってください。\r\n"),
            warning->text);
  EXPECT_EQ(EnIconKind::Warning, warning->icon);
  const HWND progress = run.driver->FindTopWindow(kProgressCaption, kDialogClass);
  EXPECT_EQ(progress, warning->owner) << "owned by the progress dialog";
  // The run is held until this box is answered.
  ASSERT_TRUE(run.driver->Answer(*warning, IDOK, kDeadlineMs));

  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  const std::string document = run.folder.ReadFile(L"out.xml");
  // One full line of the output, with its six leading tabs and CRLF, so a label appearing inside
  // other text is not counted.
  const std::string item = "\t\t\t\t\t\t<Item Label=\"未分類固定資産\">50000</Item>\r\n";
  std::size_t count = 0;
  // Each search starts one character past the last match, so every occurrence is counted once.
  for (std::size_t at = document.find(item); at != std::string::npos; at = document.find(item, at + 1)) ++count;
  // One listing for each of the three subsections.
  EXPECT_EQ(3u, count);
}

TEST(SampleRunTest, LibraryFailureDuringTheAggregationWritesNoFile) {
  json standin = Standin();
  json accounts = json::array();
  // Five debit accounts, codes 111 to 115, give the second data set enough records to reach the
  // failing one.
  for (int code = 111; code < 116; ++code) {
    accounts.push_back({{"code", code}, {"name", u8"現金"}, {"nature", "0x80880001"}, {"side", "debit"},
                        {"set0", {{"debit", json::array({"100"})}, {"credit", json::array()}}}});
  }
  standin["dataSets"][1]["accounts"] = accounts;
  standin["dataSets"][1]["faults"] = {{"moveNextFailAt", 2}};
  ProgramRun run(L"movenext", standin);
  StartAndExecute(run, run.folder.Path() + L"\\out.xml");
  const std::optional<StMessageBox> box = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(kFailedMessage, box->text);
  // Under the box the dialog shows where the aggregation stopped: three stepped ranges of the
  // first half (0-100, 100-300, 300-400, boundaries stepped twice) and the caption of 400.
  const HWND progress = run.driver->FindTopWindow(kProgressCaption, kDialogClass);
  // The failure box is owned by the progress dialog, which stays on screen beneath it.
  ASSERT_EQ(progress, box->owner);
  EXPECT_EQ(std::wstring(L"集計中 40％"), ClWindowDriver::WindowText(progress));
  DWORD_PTR position = 0;
  // The call gives up after 5000 ms on a hung window; position then stays 0, and the comparison
  // below fails.
  SendMessageTimeoutW(GetDlgItem(progress, IDC_PROGRESS_TOTAL), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &position);
  EXPECT_EQ(kStepsBeforeTheWalk, position);
  ASSERT_TRUE(run.driver->Answer(*box, IDOK, kDeadlineMs));
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  // The library failure ends the run with 2, and no partial output file may remain.
  EXPECT_EQ(2, result->code);
  EXPECT_FALSE(run.folder.Exists(L"out.xml"));
}

}  // namespace
