// The conditions dialog of the real programs: what it proposes, how it refuses months and
// paths, the save-file dialog, the keys, and the settings line a written report leaves behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "Utf8.h"

namespace {

// The program's message texts, compared whole, including the blank line ("\n\n") between the two
// sentences.
const std::wstring kMonthRangeMessage = L"集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
const std::wstring kIntroMonthMessage = L"集計期間には、導入開始月より前は指定できません。";
const std::wstring kNoPathMessage = L"データ出力先が指定されていません。\n\n出力先を指定してください。";
const std::wstring kInvalidCharsMessage = L"データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";
const std::wstring kInvalidDriveMessage = L"ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
const std::wstring kNoFileNameMessage = L"ファイル名が指定されていません。";
const std::wstring kCreateFolderQuestion = L"指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
const std::wstring kCreateFailedMessage = L"フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
const std::wstring kOverwriteQuestion = L"同名のファイルが存在します。\n\n上書きしてもよろしいですか？";
constexpr wchar_t kSaveDialogCaption[] = L"保存ファイルを指定";
// A folder name Windows refuses: it holds a control character.
constexpr wchar_t kRefusedFolderName[] = L"a\tb";
// Content for files that a run must either leave alone or replace; tests compare against it
// afterwards.
constexpr char kPreviousContent[] = "previous";

// The run's output and settings folders, inside its program folder. The settings folder is
// two levels deep and missing until the first line is written.
json WithFolders(json standin, const ProgramRun& run) {
  // JSON holds UTF-8, so the UTF-16 folder paths are converted. The proposed default path is
  // "*.xml" in this output folder.
  standin["folders"]["output"] = ToUtf8(run.folder.Path() + L"\\out");
  standin["folders"]["settings"] = ToUtf8(run.folder.Path() + L"\\settings\\deep");
  return standin;
}

// Each test calls this before starting the program, after the run is constructed, because
// WithFolders needs run.folder's path.
void UseStandin(ProgramRun& run, const json& standin) { run.folder.WriteFile(L"standin.json", standin.dump()); }

// "?" stands for a text that could not be read, so a failed read fails a comparison even against
// an expected empty string.
std::wstring Text(ProgramRun& run, HWND dialog, int id) { return run.driver->GetText(dialog, id).value_or(L"?"); }

// The focus is on the field, with its whole text selected.
void ExpectFocusBack(ProgramRun& run, HWND dialog, int id) {
  // When the wait fails, the message shows which control has the focus instead.
  EXPECT_TRUE(run.driver->WaitFocus(dialog, id, kDeadlineMs)) << "focus on " << run.driver->FocusedControlId(dialog);
  EXPECT_TRUE(run.driver->IsWholeTextSelected(dialog, id));
}

// The next message box is a Yes/No question with this text; answers it.
void AnswerQuestion(ProgramRun& run, const std::wstring& text, int answer) {
  // An ASSERT here only leaves this helper; the calling test carries on with its next step.
  const std::optional<StMessageBox> box = run.driver->WaitMessageBox(kDeadlineMs);
  ASSERT_TRUE(box.has_value()) << "no question came";
  EXPECT_EQ(text, box->text);
  EXPECT_EQ(EnIconKind::Question, box->icon);
  EXPECT_TRUE(box->HasButton(IDYES) && box->HasButton(IDNO));
  ASSERT_TRUE(run.driver->Answer(*box, answer, kDeadlineMs));
}

// Leaves the dialog with キャンセル; the run ends with what it posted, if anything.
std::optional<StHostResult> Abandon(ProgramRun& run, HWND dialog) {
  // A hosted run that is abandoned this way posts result code 1 (see
  // HostPathIsCheckedLikeATypedOneAndItsFolderAskedFor). For a user-started run the optional may
  // be empty.
  run.driver->Click(dialog, IDC_CANCEL);
  run.ExpectMessage(kCancelMessage, EnIconKind::Information);
  return run.Finish();
}

// A plain file at the path gives false.
bool FolderExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// content is the settings file's bytes. start, end and members are what the dialog must propose:
// members means the members radio button is on, otherwise the shareholders one.
struct ProposalCase {
  const char* name;
  const wchar_t* program;
  const wchar_t* settingsFile;
  std::string content;
  std::wstring start;
  std::wstring end;
  bool members;
  std::wstring path;  // empty: the output folder's "*.xml"
};

TEST(ConditionsRunTest, ProposalComesFromThisUsersAndDataSetsLineOfTheEditionsFile) {
  // In "line", the u1 line for data set 12 (5/2, kind 2 = members, its path) wins over the
  // sysadmin line before it. A start of 0 falls back to 4 while the end 2 is kept. A file of
  // another edition or a line of data set 11 gives the defaults 4, 3, shareholders and the default
  // path. The file names differ in case from the programs' ("KV25").
  const ProposalCase cases[] = {
      {"line", L"BelTri18ToKv25.exe", L"BelTri18ToKV25.env",
       "sysadmin/0/12:6/9/1/C:\\other.xml\nu1/0/12:5/2/2/C:\\last.xml\n", L"5", L"2", true, L"C:\\last.xml"},
      {"start 0, no path", L"BelBas18ToKv25.exe", L"BelBas18ToKV25.env", "u1/0/12:0/2/1/\n", L"4", L"2", false, L""},
      {"another edition's file", L"BelHol18ToKv25.exe", L"BelTri18ToKV25.env", "u1/0/12:5/2/2/C:\\last.xml\n", L"4",
       L"3", false, L""},
      {"another data set", L"BelTri18ToKv25.exe", L"BelTri18ToKV25.env", "u1/0/11:5/2/2/C:\\last.xml\n", L"4", L"3",
       false, L""},
  };
  // The index gives each case its own folder: proposal0, proposal1 and so on.
  int index = 0;
  for (const ProposalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(L"proposal" + std::to_wstring(index++), Standin(), c.program);
    UseStandin(run, WithFolders(Standin(), run));
    // WriteFile does not create folders, so both settings levels are made before the file is
    // written.
    ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings\\deep").c_str(), nullptr));
    const std::wstring settingsFile = std::wstring(L"settings\\deep\\") + c.settingsFile;
    run.folder.WriteFile(settingsFile, c.content);
    run.StartByUser();
    const HWND dialog = run.WaitConditions();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(c.start, Text(run, dialog, IDC_FROM_MONTH));
    EXPECT_EQ(c.end, Text(run, dialog, IDC_TO_MONTH));
    EXPECT_EQ(c.members, run.driver->IsChecked(dialog, IDC_EQUITY_MEMBERS));
    EXPECT_EQ(!c.members, run.driver->IsChecked(dialog, IDC_EQUITY_SHAREHOLDERS));
    // An empty path in the case means the default: "*.xml" in the run's output folder.
    EXPECT_EQ(c.path.empty() ? run.folder.Path() + L"\\out\\*.xml" : c.path, Text(run, dialog, IDC_OUTPUT_PATH));
    Abandon(run, dialog);
    // Cancelling must leave the settings file byte for byte as it was.
    EXPECT_EQ(c.content, run.folder.ReadFile(settingsFile)) << "an abandoned run writes nothing";
  }
}

struct RangeCase {
  const wchar_t* start;
  const wchar_t* end;
  const std::wstring* message;
  int focus;
};

// April to March; the program was introduced in the fourth month of the year (July).
TEST(ConditionsRunTest, RefusedRangesPutTheFocusOnTheFieldToFix) {
  json standin = Standin();
  // introMonth is set only on the data set at index 1, the one these cases run against.
  standin["dataSets"][1]["introMonth"] = 4;
  ProgramRun run(L"ranges", standin);
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // The cases share one dialog and run in order. Each is refused, so the dialog stays open for the
  // next. With April as month one: 2-10 and 5-4 end before they start, 3-4 runs from the twelfth
  // month to the first, and 4-6 ends in June, before July. 5-7 ends in July and passes even though
  // May comes before it.
  const RangeCase cases[] = {
      {L"2", L"10", &kMonthRangeMessage, IDC_TO_MONTH},
      {L"5", L"4", &kMonthRangeMessage, IDC_TO_MONTH},
      {L"3", L"4", &kMonthRangeMessage, IDC_TO_MONTH},
      {L"", L"3", &kMonthRangeMessage, IDC_FROM_MONTH},
      // Full-width digits, as the Japanese input method or a paste leaves them in the edit: no
      // digit the decimal conversion reads, so no month, refused like an empty field.
      {L"１２", L"3", &kMonthRangeMessage, IDC_FROM_MONTH},
      {L"13", L"3", &kMonthRangeMessage, IDC_FROM_MONTH},
      {L"4", L"13", &kMonthRangeMessage, IDC_TO_MONTH},
      {L"4", L"6", &kIntroMonthMessage, IDC_TO_MONTH},  // ends at the third month of the year
      // From the second to the fourth month: accepted, so the proposed "*.xml" path is next.
      {L"5", L"7", &kInvalidCharsMessage, IDC_OUTPUT_PATH},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(ToUtf8(c.start)) + "-" + ToUtf8(c.end));
    // Both months are set on every case because the previous case left its own values in the
    // fields.
    ASSERT_TRUE(run.driver->SetText(dialog, IDC_FROM_MONTH, c.start));
    ASSERT_TRUE(run.driver->SetText(dialog, IDC_TO_MONTH, c.end));
    run.driver->Click(dialog, IDC_RUN);
    run.ExpectMessage(*c.message, EnIconKind::Warning);
    ExpectFocusBack(run, dialog, c.focus);
    // The refused values are not cleared or corrected.
    EXPECT_EQ(c.start, Text(run, dialog, IDC_FROM_MONTH)) << "the conditions stay as typed";
  }
  // Abandon ends the run that all the cases shared.
  Abandon(run, dialog);
}

struct PathCase {
  const char* name;
  std::wstring path;
  std::wstring message;  // a warning, or the question answered with `answer`
  int answer;            // 0: the message is a warning
  std::wstring then;     // a warning after the answer; empty: none
};

TEST(ConditionsRunTest, PathChainShowsEachMessageAndReturnsToThePath) {
  ProgramRun run(L"paths", Standin());
  // The data folder holds exists.xml for the overwrite case; the other paths point into it or at
  // it.
  const std::wstring data = run.folder.Path() + L"\\data";
  ASSERT_TRUE(CreateDirectoryW(data.c_str(), nullptr));
  run.folder.WriteFile(L"data\\exists.xml", kPreviousContent);
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // Each case is refused, and the focus returns to the path field with the path unchanged. In
  // "folder fails", Yes leads to a creation that Windows refuses because of the tab in the name,
  // so a warning follows the question.
  const PathCase cases[] = {
      {"doubled separator", data + L"\\\\out.xml", kInvalidCharsMessage, 0, L""},
      {"asterisk", data + L"\\*.xml", kInvalidCharsMessage, 0, L""},
      {"after the colon", L"C:*.xml", kInvalidCharsMessage, 0, L""},
      {"digit drive", L"1:\\out.xml", kInvalidDriveMessage, 0, L""},
      {"ends in a separator", data + L"\\", kNoFileNameMessage, 0, L""},
      {"a folder", data, kNoFileNameMessage, 0, L""},
      {"folder refused", data + L"\\new1\\new2\\out.xml", kCreateFolderQuestion, IDNO, L""},
      {"folder fails", data + L"\\new1\\" + kRefusedFolderName + L"\\out.xml", kCreateFolderQuestion, IDYES,
       kCreateFailedMessage},
      {"overwrite refused", data + L"\\exists.xml", kOverwriteQuestion, IDNO, L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, c.path));
    run.driver->Click(dialog, IDC_RUN);
    // answer 0 marks a plain warning; otherwise a Yes/No question is answered with that button.
    if (c.answer == 0) {
      run.ExpectMessage(c.message, EnIconKind::Warning);
    } else {
      AnswerQuestion(run, c.message, c.answer);
    }
    if (!c.then.empty()) run.ExpectMessage(c.then, EnIconKind::Warning);
    ExpectFocusBack(run, dialog, IDC_OUTPUT_PATH);
    // Checks once without waiting, so a second message raised right after the chain would show
    // here.
    EXPECT_FALSE(run.driver->FindMessageBox().has_value()) << "no further message";
    EXPECT_EQ(c.path, Text(run, dialog, IDC_OUTPUT_PATH));
  }
  // new1 is asked for in two cases, refused once and failed once, and must not be left behind
  // either time.
  EXPECT_FALSE(FolderExists(data + L"\\new1")) << "a refused or failed creation leaves no folder";
  // The refused overwrite kept the old bytes.
  EXPECT_EQ(kPreviousContent, run.folder.ReadFile(L"data\\exists.xml"));
  Abandon(run, dialog);
}

// The save-file dialog of the program, once it is on screen.
HWND WaitSaveDialog(ProgramRun& run) { return run.driver->WaitTopWindow(kSaveDialogCaption, kDialogClass, kDeadlineMs); }

TEST(ConditionsRunTest, EmptyPathOpensTheSaveDialogAndAChosenFileBecomesThePath) {
  ProgramRun run(L"browse", Standin());
  run.folder.WriteFile(L"chosen.xml", kPreviousContent);
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);

  // An empty path is a separate case from the path chain: the warning comes first and then the
  // save dialog opens on its own.
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, L""));
  run.driver->Click(dialog, IDC_RUN);
  run.ExpectMessage(kNoPathMessage, EnIconKind::Warning);
  HWND save = WaitSaveDialog(run);
  ASSERT_NE(nullptr, save) << "the save dialog opens after the message";
  // The save dialog is owned by the conditions dialog.
  EXPECT_EQ(dialog, GetWindow(save, GW_OWNER));
  run.driver->PostCommand(save, IDCANCEL);
  EXPECT_TRUE(run.driver->WaitGone(save, kDeadlineMs));
  // Cancelling the save dialog returns the focus to the execute button and keeps the path empty.
  EXPECT_TRUE(run.driver->WaitFocus(dialog, IDC_RUN, kDeadlineMs));
  EXPECT_EQ(L"", Text(run, dialog, IDC_OUTPUT_PATH));

  // Opened on the typed folder and name; confirming takes the file.
  const std::wstring chosen = run.folder.Path() + L"\\chosen.xml";
  // Browsing with a typed path opens the save dialog on that folder and name, so IDOK accepts
  // chosen.xml unchanged.
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, chosen));
  run.driver->Click(dialog, IDC_BROWSE);
  save = WaitSaveDialog(run);
  ASSERT_NE(nullptr, save);
  run.driver->PostCommand(save, IDOK);
  EXPECT_TRUE(run.driver->WaitGone(save, kDeadlineMs));
  EXPECT_TRUE(run.driver->WaitFocus(dialog, IDC_RUN, kDeadlineMs));
  EXPECT_EQ(chosen, Text(run, dialog, IDC_OUTPUT_PATH));
  Abandon(run, dialog);
}

TEST(ConditionsRunTest, EnterMovesThroughTheFieldsAndF12OrEnterExecutesWithEveryCheck) {
  ProgramRun run(L"keys", Standin());
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // Enter moves the focus in this order: start month, end month, path, browse button. Each edit
  // field gets its whole text selected.
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_FROM_MONTH, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);
  ExpectFocusBack(run, dialog, IDC_TO_MONTH);
  run.driver->PostKey(dialog, VK_RETURN);
  ExpectFocusBack(run, dialog, IDC_OUTPUT_PATH);
  run.driver->PostKey(dialog, VK_RETURN);
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_BROWSE, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);
  const HWND save = WaitSaveDialog(run);
  ASSERT_NE(nullptr, save) << "Enter on the browse button opens the save dialog";
  run.driver->PostCommand(save, IDCANCEL);
  // After the save dialog closes, the focus is on the execute button, where the next Enter
  // executes.
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_RUN, kDeadlineMs));

  // Each way of executing runs the checks: a start month of 13 is refused every time.
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_FROM_MONTH, L"13"));
  run.driver->PostKey(dialog, VK_RETURN);  // on the execute button
  run.ExpectMessage(kMonthRangeMessage, EnIconKind::Warning);
  ExpectFocusBack(run, dialog, IDC_FROM_MONTH);
  run.driver->PostKey(dialog, VK_F12);  // in the start month
  run.ExpectMessage(kMonthRangeMessage, EnIconKind::Warning);
  ExpectFocusBack(run, dialog, IDC_FROM_MONTH);
  // The radio button must have the focus for the Enter after it to count as Enter on a statement
  // button.
  ASSERT_TRUE(run.driver->SelectRadio(dialog, IDC_EQUITY_MEMBERS, kDeadlineMs));
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_EQUITY_MEMBERS, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);  // on a statement button
  run.ExpectMessage(kMonthRangeMessage, EnIconKind::Warning);
  ExpectFocusBack(run, dialog, IDC_FROM_MONTH);
  Abandon(run, dialog);
}

TEST(ConditionsRunTest, HostPathIsCheckedLikeATypedOneAndItsFolderAskedFor) {
  ProgramRun run(L"host-folder", Standin());
  const std::wstring path = run.folder.Path() + L"\\missing\\out.xml";
  // A hosted start with function number 3 and a path from the host. The path's folder, missing,
  // does not exist.
  run.StartHosted(3, path);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(path, Text(run, dialog, IDC_OUTPUT_PATH));
  // Without the browse button, Enter in the end month leads straight to the execute button.
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_FROM_MONTH, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_TO_MONTH, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);
  ASSERT_TRUE(run.driver->WaitFocus(dialog, IDC_RUN, kDeadlineMs));
  run.driver->PostKey(dialog, VK_RETURN);
  // The missing folder is asked about, as for a typed path; No creates nothing.
  AnswerQuestion(run, kCreateFolderQuestion, IDNO);
  EXPECT_FALSE(FolderExists(run.folder.Path() + L"\\missing"));
  const auto result = Abandon(run, dialog);
  ASSERT_TRUE(result.has_value());
  // After the refusal the run is abandoned, and the host is told code 1.
  EXPECT_EQ(1, result->code);
}

TEST(ConditionsRunTest, HostPathWithACommaArrivesWholeAndIsRefused) {
  ProgramRun run(L"host-comma", Standin());
  // The comma must not split the path on its way in. The whole path appears in the field and is
  // then refused for its characters.
  run.StartHosted(7, std::wstring(L"C:\\out\\a,b.xml"));
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(L"C:\\out\\a,b.xml", Text(run, dialog, IDC_OUTPUT_PATH));
  run.driver->Click(dialog, IDC_RUN);
  run.ExpectMessage(kInvalidCharsMessage, EnIconKind::Warning);
  // The conditions dialog can still be found after the warning.
  EXPECT_NE(nullptr, run.WaitConditions()) << "the dialog stays open";
  Abandon(run, dialog);
}

// Whole exports: the settings line is only written after the report.
TEST(ConditionsRunTest, UserRunOverwritesAfterTheQuestionAndSavesItsLineInANewFolder) {
  ProgramRun run(L"save-user", Standin());
  // The settings folder is not created here, so the program makes both of its levels when it
  // writes the line.
  UseStandin(run, WithFolders(Standin(), run));
  run.folder.WriteFile(L"report.xml", kPreviousContent);
  const std::wstring output = run.folder.Path() + L"\\report.xml";
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_FROM_MONTH, L"5"));
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_TO_MONTH, L"2"));
  ASSERT_TRUE(run.driver->SelectRadio(dialog, IDC_EQUITY_MEMBERS, kDeadlineMs));
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, output));
  run.driver->Click(dialog, IDC_RUN);
  // A user run asks before replacing report.xml; Yes lets it write.
  AnswerQuestion(run, kOverwriteQuestion, IDYES);
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  ASSERT_TRUE(run.session.WaitForExit(kDeadlineMs));
  // rfind with position 0 checks only for a prefix: the file now starts with an XML declaration.
  EXPECT_EQ(0u, run.folder.ReadFile(L"report.xml").rfind("<?xml", 0)) << "the report replaced the file";
  // The saved line is user/0/data set:start/end/kind/path: months 5 and 2, kind 2 for members, and
  // the chosen path.
  EXPECT_EQ("u1/0/12:5/2/2/" + ToUtf8(output) + "\n", run.folder.ReadFile(L"settings\\deep\\BelTri18ToKV25.env"));
}

TEST(ConditionsRunTest, HostRunOverwritesWithoutAskingAndKeepsTheUsersOwnPath) {
  ProgramRun run(L"save-host", Standin());
  UseStandin(run, WithFolders(Standin(), run));
  ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings\\deep").c_str(), nullptr));
  run.folder.WriteFile(L"settings\\deep\\BelTri18ToKV25.env", "u1/0/12:6/9/2/C:\\mine.xml\nu2/0/12:1/1/1/A\n");
  run.folder.WriteFile(L"host.xml", kPreviousContent);
  run.StartHosted(7, run.folder.Path() + L"\\host.xml");
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  // The months come from u1's line, 6 and 9, not from the defaults.
  EXPECT_EQ(L"6", Text(run, dialog, IDC_FROM_MONTH));
  EXPECT_EQ(L"9", Text(run, dialog, IDC_TO_MONTH));
  run.driver->Click(dialog, IDC_RUN);
  // A hosted run replaces host.xml without the overwrite question.
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);  // no question before it
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  EXPECT_EQ(0u, run.folder.ReadFile(L"host.xml").rfind("<?xml", 0)) << "the report replaced the file";
  // u1's line moves to the end while u2's line stays. It keeps the path C:\mine.xml instead of the
  // host's path, and its kind 2 is kept.
  EXPECT_EQ("u2/0/12:1/1/1/A\nu1/0/12:6/9/2/C:\\mine.xml\n", run.folder.ReadFile(L"settings\\deep\\BelTri18ToKV25.env"));
}

// A settings file written by hand or by another tool, whose last line has no line feed.
TEST(ConditionsRunTest, ForeignLastLineWithoutLineFeedStaysWholeAndTheSavedLineIsFoundAgain) {
  // The file ends without a line feed; its path bytes are not UTF-8.
  const std::string foreign = "u2/0/12:1/1/1/C:\\\x91\xbc.xml";  // 他.xml, code page 932
  ProgramRun run(L"save-foreign", Standin());
  UseStandin(run, WithFolders(Standin(), run));
  ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((run.folder.Path() + L"\\settings\\deep").c_str(), nullptr));
  run.folder.WriteFile(L"settings\\deep\\BelTri18ToKV25.env", foreign);
  run.StartHosted(7, run.folder.Path() + L"\\host.xml");
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_FROM_MONTH, L"5"));
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_TO_MONTH, L"2"));
  run.driver->Click(dialog, IDC_RUN);
  run.ExpectMessage(kFinishedMessage, EnIconKind::Information);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(0, result->code);
  // A line feed is added after the foreign line before the new one. The new line has kind 1
  // (shareholders) and an empty path, since a hosted run saves no host path.
  EXPECT_EQ(foreign + "\nu1/0/12:5/2/1/\n", run.folder.ReadFile(L"settings\\deep\\BelTri18ToKV25.env"));

  // The next run finds the saved line and proposes its months.
  json standin = Standin();
  // The second run gets its own folder but points at the first run's settings folder.
  standin["folders"]["settings"] = ToUtf8(run.folder.Path() + L"\\settings\\deep");
  ProgramRun next(L"save-foreign-next", standin);
  next.StartByUser();
  const HWND nextDialog = next.WaitConditions();
  ASSERT_NE(nullptr, nextDialog);
  EXPECT_EQ(L"5", Text(next, nextDialog, IDC_FROM_MONTH));
  EXPECT_EQ(L"2", Text(next, nextDialog, IDC_TO_MONTH));
  Abandon(next, nextDialog);
}

// Replaces the edit's selection as typing or pasting does.
void ReplaceSelection(HWND edit, const std::wstring& text) {
  // SendMessageTimeoutW returns 0 when the send fails or times out; SMTO_ABORTIFHUNG gives up
  // early on a hung program.
  DWORD_PTR result = 0;
  ASSERT_NE(0, SendMessageTimeoutW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                   kDeadlineMs, &result));
}

TEST(ConditionsRunTest, OutputPathHoldsAtMost255BytesHoweverTheTextArrives) {
  ProgramRun run(L"path-limit", Standin());
  run.StartByUser();
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  const HWND edit = run.driver->Control(dialog, IDC_OUTPUT_PATH);
  ASSERT_TRUE(run.driver->SetText(dialog, IDC_OUTPUT_PATH, L"C:\\"));
  DWORD_PTR result = 0;
  // The caret goes after "C:\" (3 characters), so the paste appends there.
  SendMessageTimeoutW(edit, EM_SETSEL, 3, 3, SMTO_ABORTIFHUNG, kDeadlineMs, &result);
  // 130 double-byte characters pasted: 263 bytes in all, more than the 255 the edit holds.
  ReplaceSelection(edit, std::wstring(130, L'\u6f22'));  // 漢
  // 3 bytes plus 130 × 2 = 263 bytes pasted. The edit keeps 3 + 126 × 2 = 255 bytes and drops the
  // last four characters.
  const std::wstring kept = L"C:\\" + std::wstring(126, L'\u6f22');
  EXPECT_EQ(kept, Text(run, dialog, IDC_OUTPUT_PATH));
  // At 255 bytes even one more single-byte character is refused, so the text stays the same.
  ReplaceSelection(edit, L"x");  // typed at the limit
  EXPECT_EQ(kept, Text(run, dialog, IDC_OUTPUT_PATH));
  Abandon(run, dialog);
}

}  // namespace
