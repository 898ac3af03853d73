// The file system primitives at Windows' path limits. Wine takes a plain path of any length;
// the two calls that take no extended-length prefix (the current folder and the profile reading)
// must refuse here what Windows refuses, and the extended-length form must name the same file.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "TestFolders.h"
#include "framework/FileSystem.h"
#include "text/Cp932Convert.h"

namespace {

// MAX_PATH with its terminator: the longest plain path, and the longest current folder with its
// closing separator.
constexpr std::size_t kLongestPlainPath = 259;
// The longest name one level of the test machine's file system takes.
constexpr std::size_t kLongestLevel = 200;

std::wstring WorkFolder() {
  const std::wstring folder = BinFolder() + L"\\filesystem-win";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// A folder of exactly `chars` characters below `base`, made level by level.
std::wstring MakeFolderOfLength(const std::wstring& base, std::size_t chars, wchar_t fill) {
  std::wstring path = base;
  CreateDirectoryW(path.c_str(), nullptr);
  while (path.size() < chars) {
    std::size_t level = std::min(chars - path.size() - 1, kLongestLevel);
    // A level needs a name after its separator: never leave the next one only a separator.
    if (chars - path.size() - 1 - level == 1) --level;
    path += L'\\' + std::wstring(level, fill);
    CreateDirectoryW(path.c_str(), nullptr);
  }
  return path;
}

std::string Narrow(const std::wstring& wide) { return cp932::FromUtf16(wide).value_or(std::string()); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::wstring CurrentFolder() {
  wchar_t buffer[1024] = {};
  return std::wstring(buffer, GetCurrentDirectoryW(1024, buffer));
}

// The current folder takes no prefix: 258 characters and its separator are the most Windows
// makes current, with or without that separator written.
TEST(FileSystemWinTest, TheCurrentFolderIsRefusedPastWindowsLimit) {
  const std::wstring before = CurrentFolder();
  const std::wstring longest = MakeFolderOfLength(WorkFolder() + L"\\current", kLongestPlainPath - 1, L'c');
  const std::wstring tooLong = MakeFolderOfLength(WorkFolder() + L"\\current-over", kLongestPlainPath, L'o');
  struct Case {
    std::wstring folder;
    bool taken;
  };
  const Case cases[] = {
      {longest, true},
      {longest + L"\\", true},
      {tooLong, false},
      {tooLong + L"\\", false},
  };
  for (const Case& c : cases) {
    SetCurrentDirectoryW(before.c_str());
    SetLastError(0);
    EXPECT_EQ(c.taken, winfs::SetCurrentFolder(Narrow(c.folder))) << c.folder.size() << " characters";
    if (c.taken) {
      EXPECT_EQ(longest, CurrentFolder());
    } else {
      EXPECT_EQ(ERROR_FILENAME_EXCED_RANGE, GetLastError());
      EXPECT_EQ(before, CurrentFolder()) << "a refused folder leaves the current one";
    }
  }
  SetCurrentDirectoryW(before.c_str());
}

// The profile functions take no prefix either: a file Windows cannot name plainly is one they
// cannot open, and they answer the default, as here, though Wine could read it.
TEST(FileSystemWinTest, TheProfileOfAFilePastTheLimitAnswersTheDefault) {
  const std::wstring name = L"\\KivoraDef.ini";
  struct Case {
    std::size_t pathChars;
    std::string value;
  };
  const Case cases[] = {
      {kLongestPlainPath, "7"},
      {kLongestPlainPath + 1, "1"},
  };
  for (const Case& c : cases) {
    const std::wstring folder =
        MakeFolderOfLength(WorkFolder() + L"\\profile-" + std::to_wstring(c.pathChars), c.pathChars - name.size(), L'p');
    const std::wstring file = folder + name;
    ASSERT_EQ(c.pathChars, file.size());
    WriteFileBytes(file, "[ProgramLevel]\r\nKV25=7\r\n");
    EXPECT_TRUE(winfs::FileExists(Narrow(file))) << "the extended form finds it at any length";
    EXPECT_EQ(c.value, winfs::ReadProfileString(Narrow(file), "ProgramLevel", "KV25", "1", 16)) << c.pathChars;
  }
}

TEST(FileSystemWinTest, TheExtendedFormNamesTheSameFileOrDevice) {
  const std::wstring current = CurrentFolder();
  struct Case {
    std::string path;
    std::wstring extended;
  };
  const Case cases[] = {
      {"C:\\out\\a.xml", L"\\\\?\\C:\\out\\a.xml"},
      {"C:\\out\\..\\b\\.\\a.xml", L"\\\\?\\C:\\b\\a.xml"},
      {"C:/out/a.xml", L"\\\\?\\C:\\out\\a.xml"},
      {"\\\\server\\share\\a.xml", L"\\\\?\\UNC\\server\\share\\a.xml"},
      {"\\\\?\\C:\\out\\a.xml", L"\\\\?\\C:\\out\\a.xml"},
      {"\\\\.\\COM1", L"\\\\.\\COM1"},
      {"a.xml", L"\\\\?\\" + current + L"\\a.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.extended, winfs::ExtendedLengthPath(c.path)) << c.path;
  }
}

// A folder past the create limit, a file in it, its removal: through the extended form each
// call names the same thing Windows would.
TEST(FileSystemWinTest, FoldersAndFilesPastTheLimitsAreMadeFoundAndRemoved) {
  const std::wstring base = WorkFolder() + L"\\deep";
  RemoveTree(base);
  CreateDirectoryW(base.c_str(), nullptr);
  const std::wstring parent = MakeFolderOfLength(base, kLongestPlainPath + 20, L'd');
  const std::string folder = Narrow(parent + L"\\new");
  ASSERT_TRUE(winfs::CreateFolder(folder));
  EXPECT_TRUE(winfs::IsFolder(folder));
  EXPECT_TRUE(winfs::IsAccessible(folder, 6));
  const std::wstring file = parent + L"\\new\\a.txt";
  WriteFileBytes(file, "bytes");
  std::string read;
  EXPECT_TRUE(winfs::ReadWholeFile(Narrow(file), 100, read));
  EXPECT_EQ("bytes", read);
  EXPECT_FALSE(winfs::IsFolder(Narrow(file)));
  EXPECT_FALSE(winfs::RemoveFolder(folder)) << "a folder with a file in it stays";
  DeleteFileW(file.c_str());
  EXPECT_TRUE(winfs::RemoveFolder(folder));
  EXPECT_FALSE(winfs::FileExists(folder));
  RemoveTree(base);
}

}  // namespace
