// The stand-in's Windows behaviour: where it finds standin.json, wide paths, task-allocated
// buffers and real message boxes.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClStandinFile.h"
#include "ClStandinMessageBox.h"
#include "ClStandinModel.h"
#include "ClStandinText.h"
#include "ClWindowDriver.h"
#include "platform/ClAccConnect.h"
#include "platform/ClSaveKessansho.h"

namespace {

// Started as "<program> --initiate" the program answers with the exit code of Initiate.
constexpr char kInitiateSwitch[] = "--initiate";
// The child process gets up to a minute, and each message box lookup up to ten seconds.
constexpr DWORD kChildTimeoutMs = 60000;
constexpr DWORD kBoxWaitMs = 10000;
// 32768 is the longest path the wide file functions accept, so ModulePath never cuts the program
// path short.
constexpr DWORD kLongestPath = 32768;
constexpr size_t kReadChunk = 4096;
constexpr int kOwnerSize = 100;

std::wstring Wide(const std::string& utf8) { return ClStandinText::Utf8ToWide(utf8); }

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(kLongestPath);
  // The returned length excludes the terminating zero.
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::wstring(buffer.data(), length);
}

// A new folder under the temporary folder whose name needs the wide file functions.
class TempFolder {
public:
  // The folder name mixes non-ASCII characters with the process id, so simultaneous runs get
  // different folders. A failed creation is not reported; later writes into the folder then fail.
  TempFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    m_path = std::wstring(temp) + L"standin \x8868\x30C6\x30B9\x30C8 " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(m_path.c_str(), nullptr);
  }
  // Only the files registered through Track or Write are deleted before the folder. Any other file
  // left inside makes RemoveDirectoryW fail, and the folder stays.
  ~TempFolder() {
    for (const std::wstring& file : m_files) DeleteFileW(file.c_str());
    RemoveDirectoryW(m_path.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Registers a path for deletion without creating the file, for files that the code under test
  // writes.
  std::wstring Track(const std::wstring& name) {
    m_files.push_back(m_path + name);
    return m_files.back();
  }
  // Binary mode writes the bytes unchanged. If the file cannot be opened, nothing is written, but
  // the path is still tracked and returned.
  std::wstring Write(const std::wstring& name, const std::string& contents) {
    const std::wstring file = Track(name);
    std::unique_ptr<FILE, int (*)(FILE*)> out(_wfopen(file.c_str(), L"wb"), fclose);
    if (out) fwrite(contents.data(), 1, contents.size(), out.get());
    return file;
  }
  std::string Utf8Path() const { return ClStandinText::WideToUtf8(m_path); }
  const std::wstring& Path() const { return m_path; }

private:
  std::wstring m_path;
  std::vector<std::wstring> m_files;
};

// Returns the whole file as bytes, or an empty string when it cannot be opened.
std::string ReadFile(const std::wstring& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(_wfopen(path.c_str(), L"rb"), fclose);
  std::string data;
  if (!in) return data;
  char chunk[kReadChunk];
  for (size_t got; (got = fread(chunk, 1, sizeof(chunk), in.get())) > 0;) data.append(chunk, got);
  return data;
}

// Whatever the answering thread read; it stays empty and false when no box was found.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  bool ownerIsGiven = false;
};

// Waits for a message box of this process, reads it and presses OK, like a user would, through
// the window driver that the other Win32 tests share.
class BoxAnswerer {
public:
  // Members initialize in declaration order, so m_thread, declared last, starts Run only after
  // m_owner, m_driver and m_seen exist; declaring it earlier would let Run use unconstructed
  // members.
  explicit BoxAnswerer(HWND expectedOwner)
      : m_owner(expectedOwner), m_driver(GetCurrentProcessId()), m_thread([this] { Run(); }) {}
  // Joining here keeps the thread from outliving the members it uses.
  ~BoxAnswerer() { Finish(); }
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  // What the box showed; waits until the answering thread is done.
  const SeenBox& Seen() {
    Finish();
    return m_seen;
  }

private:
  void Finish() {
    if (m_thread.joinable()) m_thread.join();
  }
  // When a wait times out, the method returns and leaves m_seen empty, which the test's checks
  // then report.
  void Run() {
    // Any dialog of this process is the box: its caption is read, not assumed.
    const HWND window = m_driver.WaitTopWindow(L"", ClWindowDriver::kDialogClass, kBoxWaitMs);
    if (window == nullptr) return;
    const std::optional<StMessageBox> box =
        m_driver.WaitMessageBox(kBoxWaitMs, ClWindowDriver::WindowText(window));
    if (!box) return;
    m_seen.caption = box->caption;
    m_seen.text = box->text;
    // This stays false when no owner was expected.
    m_seen.ownerIsGiven = m_owner != nullptr && box->owner == m_owner;
    // Pressing OK closes the box, which lets the call that showed it return on the test thread.
    m_driver.Answer(*box, IDOK, kBoxWaitMs);
  }

  HWND m_owner;
  ClWindowDriver m_driver;
  SeenBox m_seen;
  std::thread m_thread;
};

class StandinWin : public ::testing::Test {
protected:
  // Each test starts from an empty model with boxes really shown, since BoxAnswerer looks for real
  // windows.
  void SetUp() override {
    ClStandinModel::Instance().Reset();
    ClStandinMessageBox::SetShowBoxes(true);
  }
  void TearDown() override {
    ClStandinModel::Instance().Reset();
    // Clears any owner window a test set, so it does not carry into the next test.
    ClAccConnect::Inst()->m_hOwnerWnd = nullptr;
  }
};

// standin.json is read from the folder that holds the program, whatever the current folder is.
TEST_F(StandinWin, ProgramReadsStandinJsonFromItsOwnFolder) {
  // The copy runs in a new process that inherits this process's current folder, not the temporary
  // one, so a trace only appears if standin.json is found beside the program itself.
  TempFolder folder;
  const std::wstring copy = folder.Track(L"copy.exe");
  ASSERT_TRUE(CopyFileW(ModulePath().c_str(), copy.c_str(), FALSE));
  folder.Write(L"standin.json", u8R"({"link": {"initiate": 7}, "trace": "trace.txt"})");
  const std::wstring trace = folder.Track(L"trace.txt");

  // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
  std::wstring commandLine = L"\"" + copy + L"\" " + Wide(kInitiateSwitch);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, kChildTimeoutMs), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // 7 is the "initiate" value from the JSON, which main returns as the exit code.
  EXPECT_EQ(exitCode, 7u);
  EXPECT_EQ(ReadFile(trace), u8"Initiate title=決算書 ownerWnd=null\n");
}

TEST_F(StandinWin, BrokenFileShowsAWarningNamingFileAndFault) {
  TempFolder folder;
  // "one" stands where an integer is expected, which makes the file broken.
  const std::wstring file = folder.Write(L"standin.json", u8R"({"dataSets": [{"id": "D1", "number": "one"}]})");
  ClStandinModel::Instance().LoadFromFile(ClStandinText::WideToUtf8(file));
  int32_t answer = 0;
  SeenBox seen;
  {
    // The answerer starts before Initiate, because the box blocks the calling thread until OK is
    // pressed.
    BoxAnswerer answerer(nullptr);
    answer = ClAccConnect::Inst()->Initiate();
    seen = answerer.Seen();
  }
  EXPECT_NE(answer, 0);
  EXPECT_EQ(seen.caption, L"\x6C7A\x7B97\x66F8");  // 決算書
  EXPECT_NE(seen.text.find(file), std::wstring::npos);
  EXPECT_NE(seen.text.find(L"dataSets[0].number: expected an integer"), std::wstring::npos);
}

TEST_F(StandinWin, DispMsgShowsARealBoxOverTheOwner) {
  ClStandinModel::Instance().LoadFromText(u8R"({"packageName": "経理"})");
  HWND owner = CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW, 0, 0, kOwnerSize, kOwnerSize, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  SeenBox seen;
  {
    BoxAnswerer answerer(owner);
    // ES_APRPACKAGENAME in the text is replaced with the model's packageName, as the expected text
    // shows.
    ClAccConnect::Inst()->DispMsg(owner, "ES_APRPACKAGENAMEを終了してください。", "決算書", MB_ICONWARNING | MB_OK);
    seen = answerer.Seen();
  }
  DestroyWindow(owner);
  EXPECT_EQ(seen.caption, L"\x6C7A\x7B97\x66F8");
  EXPECT_EQ(seen.text, Wide(u8"経理を終了してください。"));
  EXPECT_TRUE(seen.ownerIsGiven);
}

// The program releases saved texts with CoTaskMemFree, so they must come from the task allocator.
TEST_F(StandinWin, SavedTextsComeFromTheTaskAllocator) {
  ClStandinModel::Instance().LoadFromText(
      u8R"({"dataSets": [{"id": "D1", "number": 1, "saved": {"notesText": "注記"}}]})");
  std::unique_ptr<ClSaveKessansho> save(new (std::nothrow) ClSaveKessansho());
  save->SetCurDataID("D1");
  unsigned char* buffer = nullptr;
  int32_t length = 0;
  ASSERT_EQ(save->GetDataType02(ClSaveKessansho::DataKind_NotesText, &buffer, &length), 0);
  IMalloc* allocator = nullptr;
  ASSERT_EQ(CoGetMalloc(1, &allocator), S_OK);
  // DidAlloc returns 1 only for a block that this allocator handed out.
  EXPECT_EQ(allocator->DidAlloc(buffer), 1);
  allocator->Release();
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "注記");
  CoTaskMemFree(buffer);
}

TEST_F(StandinWin, TraceGoesToAWideNamedFolder) {
  TempFolder folder;
  const std::wstring file = folder.Write(L"standin.json", u8R"({"trace": "trace.txt"})");
  const std::wstring trace = folder.Track(L"trace.txt");
  ClStandinModel::Instance().LoadFromFile(ClStandinText::WideToUtf8(file));
  ASSERT_TRUE(ClStandinModel::Instance().IsLoaded()) << ClStandinModel::Instance().FailureReason();
  ClAccConnect::Inst()->SetUseDataType(1);
  ClAccConnect::Inst()->Release();
  EXPECT_EQ(ReadFile(trace), "SetUseDataType 1\nRelease\n");
  // The default path is the program folder, with its trailing backslash, plus standin.json, in
  // UTF-8.
  EXPECT_EQ(ClStandinModel::DefaultJsonPath(),
            ClStandinText::WideToUtf8(ModulePath().substr(0, ModulePath().find_last_of(L'\\') + 1)) + "standin.json");
}

}  // namespace

int main(int argc, char** argv) {
  // Runs only as the child started by the first test. Boxes are off because no answerer runs
  // there, and the exit code is Initiate's result.
  if (argc == 2 && std::strcmp(argv[1], kInitiateSwitch) == 0) {
    ClAccConnect::Inst()->m_pszTitle = "決算書";
    ClStandinMessageBox::SetShowBoxes(false);
    return ClAccConnect::Inst()->Initiate();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
