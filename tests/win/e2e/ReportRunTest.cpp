// Runs that reach the report: the file on disk, byte for byte, and how the run ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

// Position the step bar must hold once the last sweep has ended, compared with PBM_GETPOS in the
// host-started test.
constexpr DWORD_PTR kSubBarFull = 5;

// The document of the fixture's data set, which has no accounts (code page 932).
std::string HeaderDocument(int function, const std::string& programName, const std::string& programVersion) {
  // The expected file byte for byte: CRLF line ends, tab indents and the element order all count,
  // because the tests compare it whole. Only the function number, program name and program version
  // vary; the data set has no accounts, so every DATA section is an empty pair of tags.
  return std::string("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n") +
         "<REPORT>\r\n"
         "\t<SYSTEM>\r\n"
         "\t\t<GYOUMUPREFIX>KV25</GYOUMUPREFIX>\r\n"
         "\t\t<VERSION>1</VERSION>\r\n"
         "\t\t<FUNCTIONID>" + std::to_string(function) + "</FUNCTIONID>\r\n"
         "\t\t<CONNECTEDPROGRAMVER>18.00.00</CONNECTEDPROGRAMVER>\r\n"
         "\t\t<PROGRAMNAME>" + programName + "</PROGRAMNAME>\r\n"
         "\t\t<PROGRAMVER>" + programVersion + "</PROGRAMVER>\r\n"
         "\t</SYSTEM>\r\n"
         "\t<BASIC>\r\n"
         "\t\t<KOMONSAKINAME>株式会社サンプル製作所</KOMONSAKINAME>\r\n"
         "\t\t<JIGYOUNENDOFROM>20240401</JIGYOUNENDOFROM>\r\n"
         "\t\t<JIGYOUNENDOTO>20250331</JIGYOUNENDOTO>\r\n"
         "\t\t<PATTERN>\r\n"
         "\t\t\t<BS>\r\n"
         "\t\t\t\t<CA>\r\n"
         "\t\t\t\t\t<Doubtful>A2</Doubtful>\r\n"
         "\t\t\t\t</CA>\r\n"
         "\t\t\t\t<PPE>\r\n"
         "\t\t\t\t\t<DepImp>B4</DepImp>\r\n"
         "\t\t\t\t</PPE>\r\n"
         "\t\t\t\t<IOA>\r\n"
         "\t\t\t\t\t<Doubtful>C2</Doubtful>\r\n"
         "\t\t\t\t\t<DepImp>D4</DepImp>\r\n"
         "\t\t\t\t</IOA>\r\n"
         "\t\t\t</BS>\r\n"
         "\t\t\t<PL>\r\n"
         "\t\t\t\t<Sales>E3</Sales>\r\n"
         "\t\t\t\t<Cos>F3</Cos>\r\n"
         "\t\t\t\t<Sga>G1</Sga>\r\n"
         "\t\t\t</PL>\r\n"
         "\t\t</PATTERN>\r\n"
         "\t</BASIC>\r\n"
         "\t<DATA>\r\n"
         "\t\t<BalanceSheet>\r\n"
         "\t\t\t<Assets>\r\n"
         "\t\t\t\t<CurrentAssets>\r\n"
         "\t\t\t\t</CurrentAssets>\r\n"
         "\t\t\t\t<NoncurrentAssets>\r\n"
         "\t\t\t\t\t<PropertyPlantAndEquipment>\r\n"
         "\t\t\t\t\t</PropertyPlantAndEquipment>\r\n"
         "\t\t\t\t\t<IntangibleAssets>\r\n"
         "\t\t\t\t\t</IntangibleAssets>\r\n"
         "\t\t\t\t\t<InvestmentsAndOtherAssets>\r\n"
         "\t\t\t\t\t</InvestmentsAndOtherAssets>\r\n"
         "\t\t\t\t</NoncurrentAssets>\r\n"
         "\t\t\t\t<DeferredAssets>\r\n"
         "\t\t\t\t</DeferredAssets>\r\n"
         "\t\t\t</Assets>\r\n"
         "\t\t\t<Liabilities>\r\n"
         "\t\t\t\t<CurrentLiabilities>\r\n"
         "\t\t\t\t</CurrentLiabilities>\r\n"
         "\t\t\t\t<NoncurrentLiabilities>\r\n"
         "\t\t\t\t</NoncurrentLiabilities>\r\n"
         "\t\t\t</Liabilities>\r\n"
         "\t\t\t<NetAssets>\r\n"
         "\t\t\t</NetAssets>\r\n"
         "\t\t</BalanceSheet>\r\n"
         "\t\t<IncomeStatement>\r\n"
         "\t\t\t<NetSales>\r\n"
         "\t\t\t</NetSales>\r\n"
         "\t\t\t<CostOfSales>\r\n"
         "\t\t\t</CostOfSales>\r\n"
         "\t\t\t<SellingGeneralAndAdministrativeExpenses>\r\n"
         "\t\t\t</SellingGeneralAndAdministrativeExpenses>\r\n"
         "\t\t\t<NonOperatingIncome>\r\n"
         "\t\t\t</NonOperatingIncome>\r\n"
         "\t\t\t<NonOperatingExpenses>\r\n"
         "\t\t\t</NonOperatingExpenses>\r\n"
         "\t\t\t<ExtraordinaryIncome>\r\n"
         "\t\t\t</ExtraordinaryIncome>\r\n"
         "\t\t\t<ExtraordinaryLoss>\r\n"
         "\t\t\t</ExtraordinaryLoss>\r\n"
         "\t\t\t<IncomeTaxes>\r\n"
         "\t\t\t</IncomeTaxes>\r\n"
         "\t\t</IncomeStatement>\r\n"
         "\t\t<ScheduleCostGoodsManufactured>\r\n"
         "\t\t\t<MaterialCost>\r\n"
         "\t\t\t</MaterialCost>\r\n"
         "\t\t\t<LaborCost>\r\n"
         "\t\t\t</LaborCost>\r\n"
         "\t\t\t<OverheadExpenses>\r\n"
         "\t\t\t</OverheadExpenses>\r\n"
         "\t\t\t<WorkProcessBeginningInventories>\r\n"
         "\t\t\t</WorkProcessBeginningInventories>\r\n"
         "\t\t\t<WorkProcessClosingInventories>\r\n"
         "\t\t\t</WorkProcessClosingInventories>\r\n"
         "\t\t</ScheduleCostGoodsManufactured>\r\n"
         "\t\t<StatementChangesNetAssets>\r\n"
         "\t\t\t<Select>1</Select>\r\n"
         "\t\t</StatementChangesNetAssets>\r\n"
         "\t</DATA>\r\n"
         "</REPORT>\r\n";
}

// The line of a leaf element, as the file holds it.
std::string LeafLine(const std::string& document, const std::string& name) {
  // Only the first occurrence of the opening tag counts. With no tag the result is empty. With no
  // CRLF after it, find gives npos and substr takes the rest of the document. For example,
  // "\t\t<PROGRAMVER>18.00.0X</PROGRAMVER>\r\n" yields "<PROGRAMVER>18.00.0X</PROGRAMVER>",
  // without the tabs or line end.
  const std::size_t start = document.find("<" + name + ">");
  if (start == std::string::npos) return std::string();
  return document.substr(start, document.find("\r\n", start) - start);
}

// A hosted run with function 7 follows the whole path: conditions, progress dialog, finish
// message, result posted to the host, then the file.
TEST(ReportRunTest, HostStartedRunWritesTheDocumentAndEndsWithTheFinishMessage) {
  ProgramRun run(L"report-host", Standin());
  const std::wstring output = run.folder.Path() + L"\\out.xml";
  run.StartHosted(7, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);

  // The progress dialog is found as a top-level window by caption and class, so the wait fails if
  // it never appears within the deadline.
  const HWND progress = run.driver->WaitTopWindow(kProgressCaption, kDialogClass, kDeadlineMs);
  ASSERT_NE(nullptr, progress);
  // The owner must be the host's window, not the conditions dialog.
  EXPECT_EQ(run.session.HostWindow(), GetWindow(progress, GW_OWNER)) << "parented to the host window";
  // Without WS_SYSMENU the user has no close box to end aggregation halfway.
  EXPECT_EQ(0, GetWindowLongW(progress, GWL_STYLE) & WS_SYSMENU) << "no close box";

  const std::optional<StMessageBox> box = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(kFinishedMessage, box->text);
  EXPECT_EQ(EnIconKind::Information, box->icon);
  // The finish message is owned by the progress dialog, which still exists, though hidden, while
  // the box is up.
  EXPECT_EQ(progress, box->owner);
  // The progress dialog was closed before the message, at the end of its scale.
  EXPECT_FALSE(IsWindowVisible(progress));
  // The caption shows the last percentage reached, checked while the box holds the run open.
  EXPECT_EQ(std::wstring(L"集計中 100％"), ClWindowDriver::WindowText(progress));
  DWORD_PTR position = 0;
  // SMTO_ABORTIFHUNG with a 5000 ms limit keeps a hung program from stalling the test. On failure,
  // position keeps its earlier value, so a failed query still fails the expectation that follows.
  SendMessageTimeoutW(GetDlgItem(progress, IDC_PROGRESS_TOTAL), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &position);
  // 1000 is the total bar's position at the end of its scale.
  EXPECT_EQ(1000u, position);
  SendMessageTimeoutW(GetDlgItem(progress, IDC_PROGRESS_STEP), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &position);
  EXPECT_EQ(kSubBarFull, position) << "the last sweep ends full";
  // The run cannot end until the box is answered; Finish below depends on it.
  ASSERT_TRUE(run.driver->Answer(*box, IDOK, kDeadlineMs));

  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  EXPECT_EQ(7, result->function);
  EXPECT_TRUE(run.session.IsHostEnabled());
  // Function 7 from the handshake reaches FUNCTIONID, and the default edition's name and version
  // fill the SYSTEM block.
  EXPECT_EQ(HeaderDocument(7, "ベルカノ１８ TRIDE", "18.00.0X"), run.folder.ReadFile(L"out.xml"));
}

// One program file and what its report must name; programName and programVersion are the texts
// expected inside the tags.
struct EditionCase {
  const wchar_t* program;
  const char* supportInf;  // null: no SUPPORT.INF
  std::string programName;
  std::string programVersion;
};

// The first two editions take their name from the program file alone. With a SUPPORT.INF beside
// the program, its product name and version win, and the "&" in the name must come out escaped as
// "&amp;".
TEST(ReportRunTest, ProgramNameIsTheEditionsOrTheSupportFilesOne) {
  const EditionCase cases[] = {
      {L"BelBas18ToKv25.exe", nullptr, "ベルカノ１８", "18.00.0X"},
      {L"BelHol18ToKv25.exe", nullptr, "ベルカノ１８ ホルネスタ", "18.00.0X"},
      {L"BelTri18ToKv25.exe", "[=製品名=]Kivora 25 & more\r\n[=製品ﾊﾞｰｼﾞｮﾝ=]25.02.01\r\n", "Kivora 25 &amp; more",
       "25.02.01"},
  };
  int index = 0;
  for (const EditionCase& c : cases) {
    SCOPED_TRACE(index);
    // The index is bumped on use, so each case gets its own run folder, edition-name0 to
    // edition-name2.
    ProgramRun run(L"edition-name" + std::to_wstring(index++), Standin(), c.program);
    // SUPPORT.INF must exist before the export starts for the program to read it.
    if (c.supportInf != nullptr) run.folder.WriteFile(L"SUPPORT.INF", c.supportInf);
    run.ExportAsProposed(run.folder.Path() + L"\\out.xml");
    const std::string document = run.folder.ReadFile(L"out.xml");
    EXPECT_EQ("<PROGRAMNAME>" + c.programName + "</PROGRAMNAME>", LeafLine(document, "PROGRAMNAME"));
    EXPECT_EQ("<PROGRAMVER>" + c.programVersion + "</PROGRAMVER>", LeafLine(document, "PROGRAMVER"));
  }
}

// Started by the user there is no handshake, so the typed path is the only target and no result
// may be posted.
TEST(ReportRunTest, UserStartedRunWritesTheTypedPathAndPostsNothing) {
  ProgramRun run(L"report-user", Standin());
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, run.folder.Path() + L"\\typed.xml"));
  run.driver->Click(dialog, IDC_RUN);
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  // ExitedWithoutResult means the process ended having posted nothing; a posted result would fail
  // this.
  EXPECT_EQ(EnWaitOutcome::ExitedWithoutResult, run.session.WaitForResult(kDeadlineMs));
  // Function 3 is expected in the header here, with no handshake to set it.
  EXPECT_EQ(HeaderDocument(3, "ベルカノ１８ TRIDE", "18.00.0X"), run.folder.ReadFile(L"typed.xml"));
}

TEST(ReportRunTest, OutputThatCannotBeWrittenEndsWithTheFailureMessageAndLeavesTheTargetAlone) {
  // Each obstacle blocks the target a different way: a folder in its place, a handle open without
  // sharing, or the read-only attribute.
  enum class Obstacle { Folder, HeldOpen, ReadOnly };
  for (Obstacle obstacle : {Obstacle::Folder, Obstacle::HeldOpen, Obstacle::ReadOnly}) {
    SCOPED_TRACE(static_cast<int>(obstacle));
    ProgramRun run(L"report-blocked" + std::to_wstring(static_cast<int>(obstacle)), Standin());
    const std::wstring output = run.folder.Path() + L"\\out.xml";
    HANDLE held = INVALID_HANDLE_VALUE;
    switch (obstacle) {
      case Obstacle::Folder:
        // A directory named out.xml stands where the file would go, so the move onto the target
        // cannot succeed.
        ASSERT_TRUE(CreateDirectoryW(output.c_str(), nullptr));
        break;
      case Obstacle::HeldOpen:
        run.folder.WriteFile(L"out.xml", "previous");
        // Share mode 0 refuses every other open until the handle is closed, which happens only
        // after the run has finished.
        held = CreateFileW(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        break;
      case Obstacle::ReadOnly:
        run.folder.WriteFile(L"out.xml", "previous");
        ASSERT_TRUE(SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));
        break;
    }
    run.StartHosted(3, output);
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    run.driver->Click(dialog, IDC_RUN);
    run.ExpectMessage(kFailedMessage, EnIconKind::Warning);
    const auto result = run.Finish();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(2, result->code);
    // Whatever the obstacle, the temporary file the report went to must be gone.
    EXPECT_EQ(std::vector<std::wstring>(), run.folder.FileNames(L"~*")) << "no temporary file is left";
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // With the folder obstacle there is no earlier file whose bytes could be checked.
    if (obstacle != Obstacle::Folder) {
      EXPECT_EQ("previous", run.folder.ReadFile(L"out.xml")) << "the earlier file is left alone";
      // The read-only attribute is cleared first so that DeleteFileW can remove the file.
      SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(output.c_str());  // not a report: keep it out of the checks of written files
    }
  }
}

}  // namespace
