// The path guard (tools/host/PathGuard.h): Windows' path limits as it judges them, and the
// guard injected through the host session into pathguard_subject.exe, whose log must name
// exactly the calls Windows would have refused.
#include "ClHostSession.h"
#include "PathLimit.h"
#include "SubjectPaths.h"
#include "TestFolders.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Windows' documented limits without the prefix.
constexpr size_t kFileLimit = MAX_PATH - 1;
// With kFileLimit at 259, a new folder may reach 259 - 12 = 247 characters, so that an 8.3 name of
// up to twelve characters still fits below it.
constexpr size_t kNewFolderLimit = kFileLimit - 12;  // room for an 8.3 name
constexpr size_t kCurrentFolderLimit = kFileLimit;   // with its trailing separator
// Generous: starting a process under Wine can take seconds on a loaded machine.
constexpr DWORD kDeadlineMs = 60000;

// A full path of `length` characters on drive C.
std::wstring PathOfLength(size_t length)
{
  // The length must be at least the root's three characters; PathOfLength(259) is "C:\" followed
  // by 256 'p'.
  const std::wstring root = L"C:\\";
  return root + std::wstring(length - root.size(), L'p');
}

std::wstring CurrentFolder()
{
  // The first call with no buffer returns the size including the terminating null, and the second
  // returns the length without it, so the string excludes the null; WindowsFolder and TempFolder
  // use the same two calls.
  std::vector<wchar_t> buffer(GetCurrentDirectoryW(0, nullptr));
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  return std::wstring(buffer.data(), length);
}

std::wstring WindowsFolder()
{
  std::vector<wchar_t> buffer(GetWindowsDirectoryW(nullptr, 0));
  const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  return std::wstring(buffer.data(), length);
}

std::wstring TempFolder()
{
  std::vector<wchar_t> buffer(GetTempPathW(0, nullptr));
  const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  return std::wstring(buffer.data(), length);
}

std::vector<std::wstring> LogFiles(const std::wstring& folder)
{
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found;
  // The deleter is called for any non-null pointer, and INVALID_HANDLE_VALUE is not null, so it
  // must skip that value itself.
  const auto close = [](HANDLE find) {
    if (find != INVALID_HANDLE_VALUE) {
      FindClose(find);
    }
  };
  const std::unique_ptr<void, decltype(close)> find(
      FindFirstFileW((folder + L"\\*.log").c_str(), &found), close);
  // A missing folder or one with no .log files makes FindFirstFileW fail, and the result is then
  // empty.
  if (find.get() != INVALID_HANDLE_VALUE) {
    do {
      files.push_back(folder + L"\\" + found.cFileName);
    } while (FindNextFileW(find.get(), &found));
  }
  return files;
}

// Each line is stored without its newline; a file that cannot be opened yields no lines.
std::vector<std::string> Lines(const std::wstring& file)
{
  std::ifstream in(file.c_str());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

bool StartsWith(const std::string& text, const std::string& head)
{
  return text.compare(0, head.size(), head) == 0;
}

// Builds the exact text of a guard log line, "breach <function> <length> <limit> <path in UTF-8>",
// since the test compares whole lines.
std::string Breach(const char* function, size_t length, size_t limit, const std::wstring& path)
{
  return std::string("breach ") + function + " " + std::to_string(length) + " " +
         std::to_string(limit) + " " + ToUtf8(path);
}

// A sound line has no limit field: "ok <function> <length> <path>".
std::string Sound(const char* function, size_t length, const std::wstring& path)
{
  return std::string("ok ") + function + " " + std::to_string(length) + " " + ToUtf8(path);
}

}  // namespace

TEST(PathLimit, FullPathsAgainstEachLimit)
{
  struct StCase {
    EnPathUse use;
    std::wstring path;
    bool breach;
  };
  const std::wstring prefix = kLongPrefix;
  // ".." takes the path back under the limit: the full path counts, not what was written.
  const std::wstring backUp = PathOfLength(kFileLimit) + L"\\..\\x";
  const StCase cases[] = {
      {EnPathUse::File, PathOfLength(kFileLimit), false},
      {EnPathUse::File, PathOfLength(kFileLimit + 1), true},
      {EnPathUse::File, prefix + PathOfLength(kFileLimit + 1), false},
      {EnPathUse::File, backUp, false},
      {EnPathUse::ProfileFile, PathOfLength(kFileLimit + 1), true},
      {EnPathUse::NewFolder, PathOfLength(kNewFolderLimit), false},
      {EnPathUse::NewFolder, PathOfLength(kNewFolderLimit + 1), true},
      {EnPathUse::NewFolder, prefix + PathOfLength(kNewFolderLimit + 1), false},
      {EnPathUse::CurrentFolder, PathOfLength(kCurrentFolderLimit - 1), false},
      {EnPathUse::CurrentFolder, PathOfLength(kCurrentFolderLimit - 1) + L"\\", false},
      {EnPathUse::CurrentFolder, PathOfLength(kCurrentFolderLimit), true},
      // SetCurrentDirectory takes no prefix: it only makes the path longer.
      {EnPathUse::CurrentFolder, prefix + PathOfLength(kCurrentFolderLimit - prefix.size()), true},
  };
  for (const StCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    const StPathVerdict verdict = JudgePath(c.use, c.path.c_str());
    EXPECT_TRUE(verdict.judged);
    EXPECT_EQ(c.breach, verdict.Breach());
  }
  EXPECT_EQ(std::wstring(L"C:\\x").size(), JudgePath(EnPathUse::File, backUp.c_str()).length);
}

TEST(PathLimit, RelativeNamesCountFromTheirFolder)
{
  const std::wstring current = CurrentFolder();
  // The longest name the current folder still holds, and one longer.
  const std::wstring fits(kFileLimit - current.size() - 1, L'r');
  const std::wstring longer = fits + L"r";
  EXPECT_FALSE(JudgePath(EnPathUse::File, fits.c_str()).Breach());
  EXPECT_TRUE(JudgePath(EnPathUse::File, longer.c_str()).Breach());
  // ".\" resolves to the same full path, so its judged length is exactly the limit.
  EXPECT_EQ(kFileLimit, JudgePath(EnPathUse::File, (L".\\" + fits).c_str()).length);

  // A bare profile name lies in the Windows folder, one with a folder in that folder.
  const std::wstring profile = L"KivoraDef.ini";
  // For a Windows folder of "C:\Windows" this is 10 + 1 + 13 = 24.
  EXPECT_EQ(WindowsFolder().size() + 1 + profile.size(),
            JudgePath(EnPathUse::ProfileFile, profile.c_str()).length);
  EXPECT_EQ(current.size() + 1 + profile.size(),
            JudgePath(EnPathUse::ProfileFile, (L".\\" + profile).c_str()).length);
}

TEST(PathLimit, EveryFormOfAFunctionHasItsLimit)
{
  // The Ex and A forms and the C runtime's functions end in the same system call.
  const std::wstring newFolder = PathOfLength(kNewFolderLimit + 1);
  for (const char* function : {"CreateDirectoryW", "CreateDirectoryExA", "_wmkdir", "_mkdir"}) {
    SCOPED_TRACE(function);
    EXPECT_TRUE(JudgePath(PathUseOf(function), newFolder.c_str()).Breach());
  }
  const std::wstring current = PathOfLength(kCurrentFolderLimit);
  for (const char* function : {"SetCurrentDirectoryA", "_wchdir", "_chdir"}) {
    SCOPED_TRACE(function);
    EXPECT_TRUE(JudgePath(PathUseOf(function), current.c_str()).Breach());
  }
  // Any other file function takes both.
  for (const char* function : {"CreateFileW", "_wfopen", "MoveFileExA", "GetPrivateProfileIntW"}) {
    SCOPED_TRACE(function);
    EXPECT_FALSE(JudgePath(PathUseOf(function), newFolder.c_str()).Breach());
    EXPECT_FALSE(JudgePath(PathUseOf(function), current.c_str()).Breach());
  }
}

TEST(PathLimit, DevicePathsAndNoPathAreNotJudged)
{
  // A pipe path longer than the limit is still left unjudged, because device paths are outside the
  // file limits.
  const std::wstring pipe = L"\\\\.\\pipe\\" + std::wstring(kFileLimit, L'q');
  EXPECT_FALSE(JudgePath(EnPathUse::File, pipe.c_str()).judged);
  EXPECT_FALSE(JudgePath(EnPathUse::File, nullptr).judged);
  EXPECT_FALSE(JudgePath(EnPathUse::File, L"").judged);
}

TEST(PathGuard, LogNamesExactlyTheBreaches)
{
  // The process id keeps concurrent runs apart, and RemoveTree first clears anything a failed
  // earlier run left behind.
  const std::wstring work = TempFolder() + L"bel-pathguard-" + std::to_wstring(GetCurrentProcessId());
  RemoveTree(work);
  ASSERT_TRUE(CreateDirectoryW(work.c_str(), nullptr));
  const std::wstring logs = work + L"\\logs";
  const std::wstring base = work + L"\\tree";
  ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr));
  const std::wstring subject = BinFolder() + L"\\pathguard_subject.exe";

  ClHostSession session;
  session.SetPathGuardFolder(logs);
  // Base is quoted so that a temporary folder containing spaces reaches the subject as one
  // argument.
  ASSERT_TRUE(session.Launch(subject, L"\"" + base + L"\"")) << session.LastError();
  ASSERT_TRUE(session.PathGuarded()) << "bel_pathguard.dll was not injected";
  ASSERT_TRUE(session.WaitForExit(kDeadlineMs));
  // value_or(~0u) makes a missing exit code fail instead of passing as 0.
  EXPECT_EQ(0u, session.ExitCode().value_or(~0u)) << "a guarded call did not do what Wine does";

  const std::vector<std::wstring> files = LogFiles(logs);
  ASSERT_EQ(1u, files.size()) << "one log per process";
  const std::vector<std::string> log = Lines(files[0]);
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(StartsWith(log[0], "program ")) << log[0];
  EXPECT_NE(std::string::npos, log[0].find("pathguard_subject.exe")) << log[0];

  const StSubjectPaths p = SubjectPaths(base);
  // EXPECT_EQ on vectors compares order too, so these follow the subject's call order. The lengths
  // are 249 > 247, 258 + 1 + 5 = 264, 259 + 1 = 260 with the trailing separator, 258 + 6 = 264,
  // and 259 + 6 = 265 twice. The prefixed calls do not appear here.
  const std::vector<std::string> expected = {
      Breach("CreateDirectoryW", p.newFolderBreach.size(), kNewFolderLimit, p.newFolderBreach),
      Breach("GetFileAttributesW", p.currentSound.size() + 1 + p.relativeBreach.size(),
             kFileLimit, p.relativeBreach),
      Breach("SetCurrentDirectoryW", p.currentBreach.size() + 1, kCurrentFolderLimit,
             p.currentBreach),
      Breach("MoveFileExW", p.moveTo.size(), kFileLimit, p.moveTo),
      Breach("GetFileAttributesA", p.missingFile.size(), kFileLimit, p.missingFile),
      Breach("_waccess", p.missingFile.size(), kFileLimit, p.missingFile),
  };
  // Only breach lines are kept, which drops the "program" line and the sound lines.
  std::vector<std::string> breaches;
  std::copy_if(log.begin(), log.end(), std::back_inserter(breaches),
               [](const std::string& line) { return StartsWith(line, "breach "); });
  EXPECT_EQ(expected, breaches);

  // The same limits kept, through the prefix or within them, pass as sound.
  const std::wstring prefixed = kLongPrefix + p.newFolderSound;
  // The prefixed folder is 4 + 249 = 253 characters, and the current folder is 258 + 1 = 259,
  // exactly the limit. "..\f.ini" from currentSound resolves to deep plus "\f.ini", 206
  // characters, while the log still names the path as written.
  const std::vector<std::string> sound = {
      Sound("CreateDirectoryW", prefixed.size(), prefixed),
      Sound("SetCurrentDirectoryW", p.currentSound.size() + 1, p.currentSound),
      Sound("GetFileAttributesW", (p.deep + L"\\f.ini").size(), p.relativeSound),
      Sound("MoveFileExW", p.moveFrom.size(), p.moveFrom),
  };
  // Sound lines are only looked up, in any order, because the log also has sound lines for calls
  // not listed here.
  for (const std::string& line : sound) {
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), line)) << line;
  }
  RemoveTree(work);
}
