// A report that meets a full disk: the user's earlier file must survive it whole. Run by
// full-disk.sh, which mounts a small file system of its own and names it in BEL_FULL_DISK.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace {

constexpr DWORD kFillChunkBytes = 4096;
// Room left for the report: enough for its first lines, far too little for all of it.
constexpr LONGLONG kRoomLeftBytes = 4096;
const std::string kEarlierReport = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<REPORT>last year</REPORT>\r\n";

// The Unix folder of the small file system, as Wine's drive Z: reaches it; empty when unset.
std::wstring FullDiskFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"BEL_FULL_DISK", buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  std::wstring folder = L"Z:" + std::wstring(buffer, length);
  for (wchar_t& c : folder) {
    if (c == L'/') c = L'\\';
  }
  return folder;
}

void WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

// Fills the disk with one file, then gives back a little room at its end.
void FillDisk(const std::wstring& filler) {
  HANDLE file = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  const std::vector<char> chunk(kFillChunkBytes, 'f');
  DWORD written = 0;
  LONGLONG total = 0;
  while (WriteFile(file, chunk.data(), kFillChunkBytes, &written, nullptr) && written == kFillChunkBytes) {
    total += written;
  }
  total += written;
  ASSERT_GT(total, kRoomLeftBytes) << "the disk took too little to be filled";
  LARGE_INTEGER end;
  end.QuadPart = total - kRoomLeftBytes;
  EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
  EXPECT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FullDiskRunTest, FullDiskLeavesTheEarlierReportWholeAndNoTemporaryFile) {
  const std::wstring disk = FullDiskFolder();
  if (disk.empty()) GTEST_SKIP() << "no small file system was mounted (run through full-disk.sh)";
  const std::string standin = ClProgramFolder::ReadPath(ClProgramFolder::BinFolder() + L"\\sample\\standin.json");
  ASSERT_FALSE(standin.empty());
  const std::wstring output = disk + L"\\report.xml";
  WriteWholeFile(output, kEarlierReport);
  FillDisk(disk + L"\\filler");

  ProgramRun run(L"full-disk", json::parse(standin));
  run.ReadDebugOutput();
  run.StartHosted(3, output);
  const HWND dialog = run.WaitConditions();
  ASSERT_NE(nullptr, dialog);
  run.driver->Click(dialog, IDC_RUN);
  run.ExpectMessage(kFailedMessage, EnIconKind::Warning);
  const auto result = run.Finish();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(2, result->code);
  EXPECT_TRUE(run.session.IsHostEnabled());
  EXPECT_EQ(kEarlierReport, ClProgramFolder::ReadPath(output));
  EXPECT_EQ((std::vector<std::wstring>{L"filler", L"report.xml"}), NamesIn(disk));
  // What a support desk's viewer shows: the write the disk refused and the temporary file it
  // went to, then the run's end. Wine takes what fits and names no error (Windows refuses the
  // whole request with ERROR_DISK_FULL, "write failed (Windows error 112)").
  const std::vector<std::wstring> lines = {
      L"BelTri18ToKv25: write incomplete, no error given: " + disk + L"\\~BelXml1.tmp",
      L"BelTri18ToKv25: run ended with result 2"};
  EXPECT_EQ(lines, run.DebugOutputLines());
}

}  // namespace
